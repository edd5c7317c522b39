#include "picture/png/png_chunks.h"

#include "picture/picture_errors.h"
#include "picture/png/png_crc.h"
#include "picture/png/png_format.h"

#include <algorithm>

namespace {

struct Chunk {
    std::uint32_t type = 0;
    std::span<const std::uint8_t> data;
    bool crcMatches = false;
    std::size_t end = 0; // offset just past the chunk
};

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Bit 5 of the first type letter (lower case) marks an ancillary chunk.
bool isCritical(std::uint32_t type) {
    return (type & 0x20000000u) == 0;
}

// The chunk starting at `offset`. An IEND whose CRC is cut off counts as whole, as in Qt's
// reader: some writers leave it out.
Chunk chunkAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::size_t left = bytes.size() - offset;
    const std::uint8_t* start = bytes.data() + offset;
    if (left < png::kChunkHeaderBytes || !std::all_of(start + 4, start + 8, isLetter))
        throw UnreadablePicture();
    const std::uint32_t length = png::loadBigEndian32(start);
    if (length > png::kMaxLength || length > left - png::kChunkHeaderBytes)
        throw UnreadablePicture();
    Chunk chunk{png::loadBigEndian32(start + 4), {start + png::kChunkHeaderBytes, length}};
    const std::size_t crcOffset = offset + png::kChunkHeaderBytes + length;
    if (bytes.size() - crcOffset < png::kChunkCrcBytes) {
        if (chunk.type != png::kIend)
            throw UnreadablePicture();
        return {chunk.type, chunk.data, true, bytes.size()};
    }
    const std::uint32_t storedCrc = png::loadBigEndian32(bytes.data() + crcOffset);
    chunk.crcMatches = storedCrc == pngChunkCrc(start + 4, length + 4);
    chunk.end = crcOffset + png::kChunkCrcBytes;
    return chunk;
}

class ChunkWalker {
public:
    explicit ChunkWalker(std::span<const std::uint8_t> bytes)
        : bytes_(bytes) {}

    PngChunks walk();

private:
    std::size_t readHeader();
    void take(const Chunk& chunk);
    void takeCritical(const Chunk& chunk);
    void takePalette(std::span<const std::uint8_t> data);
    void takeTransparency(const Chunk& chunk);
    bool transparencyFits(std::size_t length) const;
    void takeImageData(std::span<const std::uint8_t> data);

    std::span<const std::uint8_t> bytes_;
    PngChunks found_;
    bool seenPalette_ = false;
    bool seenTransparency_ = false;
    bool seenImageData_ = false;
    bool imageDataRunEnded_ = false;
};

PngChunks ChunkWalker::walk() {
    std::size_t offset = readHeader();
    for (;;) {
        const Chunk chunk = chunkAt(bytes_, offset);
        take(chunk);
        if (chunk.type == png::kIend)
            return std::move(found_);
        offset = chunk.end;
    }
}

std::size_t ChunkWalker::readHeader() {
    if (bytes_.size() < png::kSignature.size() ||
        !std::equal(png::kSignature.begin(), png::kSignature.end(), bytes_.begin()))
        throw UnreadablePicture();
    const Chunk header = chunkAt(bytes_, png::kSignature.size());
    if (header.type != png::kIhdr || !header.crcMatches)
        throw UnreadablePicture();
    found_.header = parsePngHeader(header.data);
    return header.end;
}

void ChunkWalker::take(const Chunk& chunk) {
    if (seenImageData_ && chunk.type != png::kIdat)
        imageDataRunEnded_ = true;
    if (isCritical(chunk.type))
        takeCritical(chunk);
    else if (chunk.type == png::kTrns)
        takeTransparency(chunk);
}

// Later IDAT chunks, after another chunk, are ignored as libpng does once the image is read.
void ChunkWalker::takeCritical(const Chunk& chunk) {
    if (!chunk.crcMatches)
        throw UnreadablePicture();
    switch (chunk.type) {
    case png::kPlte:
        return takePalette(chunk.data);
    case png::kIdat:
        return takeImageData(chunk.data);
    case png::kIend:
        if (!seenImageData_)
            throw UnreadablePicture();
        return;
    default: // a second IHDR, or a critical chunk this reader does not know
        throw UnreadablePicture();
    }
}

// As libpng: a second PLTE is an error, one after the image data is ignored, a grey picture's is
// ignored, an empty or odd-sized one is an error (ignored when only a suggestion for an RGB
// picture). Entries beyond what the bit depth indexes are dropped. (libpng also drops an earlier
// tRNS, which leaves Qt's reader misreading the rows; it is kept here.)
void ChunkWalker::takePalette(std::span<const std::uint8_t> data) {
    if (seenPalette_)
        throw UnreadablePicture();
    if (seenImageData_)
        return;
    seenPalette_ = true;
    const png::ColourType type = found_.header.colourType;
    if (type == png::ColourType::Grey || type == png::ColourType::GreyAlpha)
        return;
    const bool indexed = type == png::ColourType::Palette;
    const bool oddSize = data.size() % 3 != 0 || data.size() > 768;
    if (oddSize && !indexed)
        return;
    if (oddSize || data.empty())
        throw UnreadablePicture();
    if (indexed)
        found_.palette =
            data.first(std::min<std::size_t>(data.size(), 3u << found_.header.bitDepth));
}

// As libpng: the first tRNS before the image data that is intact and fits the colour type
// applies; any other is ignored.
void ChunkWalker::takeTransparency(const Chunk& chunk) {
    if (seenImageData_ || seenTransparency_ || !chunk.crcMatches ||
        !transparencyFits(chunk.data.size()))
        return;
    seenTransparency_ = true;
    found_.transparency = chunk.data;
}

bool ChunkWalker::transparencyFits(std::size_t length) const {
    switch (found_.header.colourType) {
    case png::ColourType::Grey:
        return length == 2;
    case png::ColourType::Rgb:
        return length == 6;
    case png::ColourType::Palette:
        return length > 0 && length <= found_.palette.size() / 3;
    case png::ColourType::GreyAlpha:
    case png::ColourType::Rgba:
        return false;
    }
    return false;
}

void ChunkWalker::takeImageData(std::span<const std::uint8_t> data) {
    if (found_.header.colourType == png::ColourType::Palette && found_.palette.empty())
        throw UnreadablePicture();
    seenImageData_ = true;
    if (!imageDataRunEnded_)
        found_.imageData.push_back(data);
}

} // namespace

PngChunks readPngChunks(std::span<const std::uint8_t> bytes) {
    return ChunkWalker(bytes).walk();
}
