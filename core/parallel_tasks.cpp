/*
 * Runs indexed tasks on threads that share one queue. Each thread, the caller included, takes the
 * next index from an atomic counter until none are left. The first exception is kept, and the
 * counter is pushed to the end so that no new tasks start. It is rethrown once every thread has
 * joined.
 */
#include "core/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

class TaskQueue {
public:
    TaskQueue(std::size_t count, const std::function<void(std::size_t)>& task)
        : count_(count)
        , task_(task) {}

    void work();
    void rethrowFailure() const;

private:
    const std::size_t count_;
    const std::function<void(std::size_t)>& task_;
    std::atomic<std::size_t> next_{0};
    std::mutex failureMutex_;
    std::exception_ptr failure_;
};

void TaskQueue::work() {
    for (std::size_t i = next_++; i < count_; i = next_++) {
        try {
            task_(i);
        } catch (...) {
            const std::lock_guard lock(failureMutex_);
            if (!failure_)
                failure_ = std::current_exception();
            // Every thread's next fetch is now at least count_, so each stops after the task it is
            // running.
            next_ = count_;
        }
    }
}

void TaskQueue::rethrowFailure() const {
    if (failure_)
        std::rethrow_exception(failure_);
}

} // namespace

void runInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& task) {
    if (count == 0)
        return;
    TaskQueue queue(count, task);
    std::vector<std::thread> helpers;
    // threads 8 with count 3 gives 2 helpers; threads 0 or 1 gives none.
    const std::size_t helperCount = std::min<std::size_t>(std::max(threads, 1), count) - 1;
    for (std::size_t i = 0; i < helperCount; ++i) {
        try {
            helpers.emplace_back([&queue] { queue.work(); });
        } catch (const std::system_error&) {
            break; // fewer threads then; the ones running take every task
        }
    }
    queue.work();
    for (std::thread& helper : helpers)
        helper.join();
    // Only after the joins: helpers still hold a reference to the stack-local queue until then.
    queue.rethrowFailure();
}
