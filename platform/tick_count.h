#pragma once

#include "core/status_line.h"

#include <cstdint>

#ifdef _WIN32
// Windows' own counter, declared as the system declares it.
extern "C" __declspec(dllimport) unsigned long __stdcall GetTickCount(void);
#else
// Milliseconds on a monotonic clock, as a wrapping unsigned 32-bit count.
std::uint32_t GetTickCount();

// Test seam: another clock in place of the system's; an empty source restores the system's.
void setTickSource(TickSource source);
#endif
