#pragma once

#include <cstddef>
#include <functional>

// Runs task(0) to task(count - 1) on up to `threads` threads, the calling one among them, each
// taking the next task as it becomes free. Returns when all are done; rethrows the first
// exception a task threw (tasks not yet started are then skipped).
void runInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& task);
