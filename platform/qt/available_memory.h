#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Bytes the program can still take now without pushing the system into swap: the kernel's
// estimate of available memory, lowered to what the program's control group still allows.
// The largest value when neither can be read.
std::uint64_t availableMemory();

// Test seam: another probe in place of the system's; an empty one restores the system's.
void setAvailableMemorySource(std::function<std::uint64_t()> source);

// The memory the control group `group` (as /proc/self/cgroup names it, "/a/b") may still take
// under the cgroup v2 hierarchy mounted at `root`, limits of its parents included; nothing when
// no group on the way has a limit.
std::optional<std::uint64_t> controlGroupRoomLeft(const std::filesystem::path& root,
                                                  const std::string& group);
