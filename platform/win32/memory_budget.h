#pragma once

#include <cstdint>
#include <functional>

// Throws EOutOfResources unless `bytes` fit both in the physical memory available now and in
// the free part of the process's address space (a 32-bit process has far less of that).
// Asked before a picture is allocated, so a picture too large is refused with nothing made.
void requireMemoryFor(std::uint64_t bytes);

// The bytes a picture may take now, as requireMemoryFor counts them.
std::uint64_t memoryAvailable();

// Test seam: another probe of the bytes available in place of the system's; an empty one
// restores the system's.
void setMemoryProbe(std::function<std::uint64_t()> probe);
