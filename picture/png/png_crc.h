#pragma once

#include <cstddef>
#include <cstdint>

// The CRC a PNG chunk carries, over its type and data bytes (which lie side by side).
std::uint32_t pngChunkCrc(const std::uint8_t* typeAndData, std::size_t length);
