/*
 * Reports free memory as the smaller of the kernel's MemAvailable figure and the room left under
 * this process's cgroup v2 limit. Tests can replace the probe through a static function object.
 */
#include "platform/available_memory.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

// "MemAvailable:   12345 kB" from /proc/meminfo.
std::optional<std::uint64_t> kernelAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    // Each line reads as key, number and unit; a failed read ends the loop with no value.
    while (meminfo >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:")
            return kibibytes * 1024;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> readNumber(const std::string& path) {
    std::ifstream file(path);
    std::uint64_t value = 0;
    if (file >> value)
        return value;
    return std::nullopt; // absent, or "max"
}

// The room left under the cgroup v2 memory limit of this process, if it has one.
std::optional<std::uint64_t> cgroupAvailable() {
    std::ifstream membership("/proc/self/cgroup");
    std::string line;
    while (std::getline(membership, line)) {
        // Only the cgroup v2 entry starts with "0::"; the rest is its path below /sys/fs/cgroup.
        if (line.rfind("0::", 0) != 0)
            continue;
        const std::string dir = "/sys/fs/cgroup" + line.substr(3);
        const auto limit = readNumber(dir + "/memory.max");
        const auto used = readNumber(dir + "/memory.current");
        if (limit && used)
            return *limit > *used ? *limit - *used : 0;
    }
    return std::nullopt;
}

std::uint64_t systemAvailable() {
    // An unreadable source counts as the largest value, so min picks the other: 8 GiB free with 2
    // GiB left under the limit gives 2 GiB.
    return std::min(kernelAvailable().value_or(kUnknown), cgroupAvailable().value_or(kUnknown));
}

std::function<std::uint64_t()>& source() {
    static std::function<std::uint64_t()> probe = systemAvailable;
    return probe;
}

} // namespace

std::uint64_t availableMemory() {
    return source()();
}

void setAvailableMemorySource(std::function<std::uint64_t()> probe) {
    // Passing an empty probe restores the system reading.
    source() = probe ? std::move(probe) : systemAvailable;
}
