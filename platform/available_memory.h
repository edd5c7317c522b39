#pragma once

#include <cstdint>
#include <functional>

// Bytes the program can still take now without pushing the system into swap: the kernel's
// estimate of available memory, lowered to what the program's control group still allows.
// The largest value when neither can be read.
std::uint64_t availableMemory();

// Test seam: another probe in place of the system's; an empty one restores the system's.
void setAvailableMemorySource(std::function<std::uint64_t()> source);
