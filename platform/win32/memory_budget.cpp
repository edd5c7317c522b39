/*
 * Answers how many bytes a picture may take now, through one shared probe that defaults to the
 * system's memory status, and throws EOutOfResources for a request above that.
 */
#include "platform/win32/memory_budget.h"

#include "platform/exceptions.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace {

std::uint64_t systemAvailable() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return std::numeric_limits<std::uint64_t>::max(); // the allocation still fails cleanly
    return std::min<std::uint64_t>(status.ullAvailPhys, status.ullAvailVirtual);
}

std::function<std::uint64_t()>& probe() {
    // A function-local static, so the probe exists before its first use and setMemoryProbe
    // replaces this one shared instance.
    static std::function<std::uint64_t()> available = systemAvailable;
    return available;
}

} // namespace

std::uint64_t memoryAvailable() {
    return probe()();
}

void requireMemoryFor(std::uint64_t bytes) {
    if (bytes > memoryAvailable())
        throw EOutOfResources();
}

void setMemoryProbe(std::function<std::uint64_t()> available) {
    probe() = available ? std::move(available) : systemAvailable;
}
