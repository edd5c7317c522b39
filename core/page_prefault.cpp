#include "core/page_prefault.h"

#include <cstdint>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Below this, starting a thread costs more than the faults it saves.
constexpr std::size_t kWorthwhileBytes = std::size_t(8) << 20;

} // namespace

PagePrefault::PagePrefault([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (size < kWorthwhileBytes)
        return;
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + size) & ~(page - 1);
    try {
        // Pages the caller has written already are left as they are.
        thread_ = std::jthread([first, end] {
            madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the caller takes the faults itself.
    }
#endif
}
