#pragma once

#include <cstddef>
#include <thread>

// While the caller fills a large fresh buffer, has the kernel map its pages on another thread,
// so that filling does not stop at a page fault every 4 KiB. Linux 5.14 and later; elsewhere it
// does nothing. Waits for the kernel when destroyed.
class PagePrefault {
public:
    PagePrefault(void* data, std::size_t size);

private:
    std::jthread thread_;
};
