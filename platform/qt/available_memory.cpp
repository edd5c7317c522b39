#include "platform/qt/available_memory.h"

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
    while (meminfo >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:")
            return kibibytes * 1024;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> readNumber(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::uint64_t value = 0;
    if (file >> value)
        return value;
    return std::nullopt; // absent, or "max"
}

// The control group of this process, as "/user.slice/..." (cgroup v2).
std::optional<std::string> ownControlGroup() {
    std::ifstream membership("/proc/self/cgroup");
    std::string line;
    while (std::getline(membership, line)) {
        if (line.rfind("0::", 0) == 0)
            return line.substr(3);
    }
    return std::nullopt;
}

std::uint64_t systemAvailable() {
    const auto group = ownControlGroup();
    const auto cgroup = group ? controlGroupRoomLeft("/sys/fs/cgroup", *group) : std::nullopt;
    return std::min(kernelAvailable().value_or(kUnknown), cgroup.value_or(kUnknown));
}

std::function<std::uint64_t()>& source() {
    static std::function<std::uint64_t()> probe = systemAvailable;
    return probe;
}

} // namespace

// A limit set on any group above counts for every group below it, and what a group uses
// includes what its children use: the room left is the least over the group and its parents.
std::optional<std::uint64_t> controlGroupRoomLeft(const std::filesystem::path& root,
                                                  const std::string& group) {
    std::optional<std::uint64_t> least;
    for (std::filesystem::path dir = root / std::filesystem::path(group).relative_path();;
         dir = dir.parent_path()) {
        const auto limit = readNumber(dir / "memory.max");
        const auto used = readNumber(dir / "memory.current");
        if (limit && used)
            least = std::min(least.value_or(kUnknown), *limit > *used ? *limit - *used : 0);
        if (dir == root || dir == dir.parent_path())
            break;
    }
    return least;
}

std::uint64_t availableMemory() {
    return source()();
}

void setAvailableMemorySource(std::function<std::uint64_t()> probe) {
    source() = probe ? std::move(probe) : systemAvailable;
}
