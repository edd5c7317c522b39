#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>

// The fixed parts of the PNG file format that both the reader and the writer use.
namespace png {

inline constexpr std::array<uchar, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Chunk types as the big-endian words they are stored as.
constexpr std::uint32_t chunkType(const char (&name)[5]) {
    return std::uint32_t(uchar(name[0])) << 24 | std::uint32_t(uchar(name[1])) << 16 |
           std::uint32_t(uchar(name[2])) << 8 | std::uint32_t(uchar(name[3]));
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

enum class ColourType : uchar { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

enum class Filter : uchar { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };
inline constexpr int kFilterCount = 5;

} // namespace png
