#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The fixed parts of the PNG file format that both the reader and the writer use.
namespace png {

inline constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};

// Chunk types as the big-endian words they are stored as.
constexpr std::uint32_t chunkType(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}
inline constexpr std::uint32_t kIhdr = chunkType("IHDR");
inline constexpr std::uint32_t kPlte = chunkType("PLTE");
inline constexpr std::uint32_t kTrns = chunkType("tRNS");
inline constexpr std::uint32_t kIdat = chunkType("IDAT");
inline constexpr std::uint32_t kIend = chunkType("IEND");

// Length, type and CRC around each chunk's data.
inline constexpr std::size_t kChunkHeaderBytes = 8;
inline constexpr std::size_t kChunkCrcBytes = 4;
// Chunk lengths and image dimensions are limited to 31 bits.
inline constexpr std::uint32_t kMaxLength = 0x7FFFFFFFu;

// Big-endian words, as PNG stores lengths, sizes and samples.
constexpr std::uint32_t loadBigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}
constexpr std::uint16_t loadBigEndian16(const std::uint8_t* bytes) {
    return std::uint16_t(bytes[0] << 8 | bytes[1]);
}
constexpr void storeBigEndian32(std::uint32_t value, std::uint8_t* bytes) {
    bytes[0] = std::uint8_t(value >> 24);
    bytes[1] = std::uint8_t(value >> 16);
    bytes[2] = std::uint8_t(value >> 8);
    bytes[3] = std::uint8_t(value);
}

enum class ColourType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

enum class Filter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };
inline constexpr int kFilterCount = 5;

} // namespace png
