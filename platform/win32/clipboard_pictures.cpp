/*
 * Converts pictures between DibPixels and global memory blocks in two clipboard formats: PNG bytes
 * through the PNG codec, and 32-bit DIBs with a V5 header copied row by row. Reading fills a
 * DibPixels made to the shape the data declares. Writing allocates a movable block of the size the
 * encoder or the header needs and fills it while it is locked. Codec errors become EOutOfResources
 * or EInvalidGraphic.
 */
#include "platform/win32/clipboard_pictures.h"

#include "picture/picture_errors.h"
#include "picture/png/png_reader.h"
#include "picture/png/png_writer.h"
#include "platform/exceptions.h"
#include "platform/win32/memory_budget.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <span>

namespace {

constexpr DWORD kRedMask = 0x00FF0000u;
constexpr DWORD kGreenMask = 0x0000FF00u;
constexpr DWORD kBlueMask = 0x000000FFu;
constexpr DWORD kAlphaMask = 0xFF000000u;

// A global block locked for the lifetime of this object.
class LockedBlock {
public:
    // A block that cannot be locked is reported as EOutOfResources, so the destructor only ever
    // unlocks a block that was locked.
    explicit LockedBlock(HGLOBAL block)
        : block_(block)
        , data_(static_cast<std::uint8_t*>(GlobalLock(block))) {
        if (!data_)
            throw EOutOfResources();
    }
    ~LockedBlock() { GlobalUnlock(block_); }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    std::uint8_t* data() const { return data_; }

private:
    HGLOBAL block_;
    std::uint8_t* data_;
};

// The clipboard takes its data as a movable global handle.
OwnedGlobal movableBlock(std::size_t size) {
    OwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!block)
        throw EOutOfResources();
    return block;
}

// BI_BITFIELDS passes only with the masks of the 0x00RRGGBB layout that BI_RGB at 32 bits already
// has.
bool hasStandardMasks(const BITMAPV5HEADER& header) {
    return header.bV5Compression == BI_RGB ||
           (header.bV5Compression == BI_BITFIELDS && header.bV5RedMask == kRedMask &&
            header.bV5GreenMask == kGreenMask && header.bV5BlueMask == kBlueMask);
}

// BITMAPV4HEADER and BITMAPV5HEADER both carry the alpha mask.
bool carriesAlpha(const BITMAPV5HEADER& header) {
    // bV5Size is tested first: when the block's header is shorter than a V4 header, the copied
    // mask fields may hold pixel bytes. Height may be negative (top-down) but not zero.
    return header.bV5Size >= sizeof(BITMAPV4HEADER) && header.bV5Planes == 1 &&
           header.bV5BitCount == 32 && header.bV5AlphaMask == kAlphaMask &&
           hasStandardMasks(header) && header.bV5Width > 0 && header.bV5Height != 0;
}

// Many programs leave the alpha of 32-bit DIBs at 0 for opaque pictures: a picture with no
// alpha above 0 is taken as opaque rather than as wholly transparent.
bool anyAlpha(const Raster& raster) {
    // Stops at the first pixel with alpha above 0; an empty raster gives false.
    for (std::uint32_t y = 0; y < raster.shape.height; ++y) {
        const auto* row = reinterpret_cast<const Argb*>(raster.row(y));
        for (std::uint32_t x = 0; x < raster.shape.width; ++x)
            if (alphaOf(row[x]) != 0)
                return true;
    }
    return false;
}

// A pixel as a 32-bit DIB with alpha holds it.
Argb dibPixelAt(const Raster& raster, std::uint32_t x, std::uint32_t y) {
    // Mono rows pack eight pixels a byte, most significant bit first: x = 10 reads byte 1, bit 7 -
    // 2 = 5, and that bit picks one of the two monoColours.
    const std::uint8_t* row = raster.row(y);
    switch (raster.shape.format) {
    case RasterFormat::Argb32:
        return reinterpret_cast<const Argb*>(row)[x];
    case RasterFormat::Rgb32:
        return reinterpret_cast<const Argb*>(row)[x] | 0xFF000000u;
    case RasterFormat::Mono:
        break;
    }
    return raster.shape.monoColours[(row[x / 8] >> (7 - x % 8)) & 1] | 0xFF000000u;
}

} // namespace

unsigned pngClipboardFormat() {
    // Registered on the first call only; the static's initialisation is thread-safe, which lets
    // any thread call this.
    static const unsigned format = RegisterClipboardFormatW(L"PNG");
    return format;
}

DibPixels pixelsFromPng(const void* data, std::size_t size) {
    DibPixels pixels;
    // readPng reports the shape before decoding and then writes the pixels into the raster this
    // returns.
    const auto allocate = [&pixels](const RasterShape& shape) {
        pixels = DibPixels::make(shape);
        return pixels.raster();
    };
    try {
        const std::vector<Argb> palette = readPng(
            std::span(static_cast<const std::uint8_t*>(data), size), memoryAvailable(), allocate);
        pixels.setPaletteColours(palette);
    } catch (const PictureTooLarge&) {
        throw EOutOfResources();
    } catch (const UnreadablePicture&) {
        throw EInvalidGraphic();
    }
    return pixels;
}

std::optional<DibPixels> pixelsFromDibV5(const void* data, std::size_t size) {
    BITMAPV5HEADER header{};
    // Anything shorter than a BITMAPINFOHEADER is no DIB; a longer block is copied up to the V5
    // header's size, with the rest of the header left zero.
    if (size < sizeof(BITMAPINFOHEADER))
        throw EInvalidGraphic();
    std::memcpy(&header, data, std::min(size, sizeof header));
    if (!carriesAlpha(header))
        return std::nullopt;
    const std::uint32_t width = std::uint32_t(header.bV5Width);
    const bool bottomUp = header.bV5Height > 0;
    const std::uint32_t height = std::uint32_t(bottomUp ? header.bV5Height : -header.bV5Height);
    // Pixels start after the header and a colour table of bV5ClrUsed four-byte entries. The 64-bit
    // sums keep the bounds test from wrapping: a 100x50 picture with a 124-byte header and no
    // table needs 124 + 400 × 50 = 20124 bytes.
    const std::uint64_t offset = std::uint64_t(header.bV5Size) + header.bV5ClrUsed * 4ull;
    const std::uint64_t stride = std::uint64_t(width) * 4;
    if (offset + stride * height > size)
        throw EInvalidGraphic();
    DibPixels pixels = DibPixels::make({width, height, RasterFormat::Argb32});
    const Raster raster = pixels.raster();
    const auto* bits = static_cast<const std::uint8_t*>(data) + offset;
    // Bottom-up DIBs store the last row first: with height 50, raster row 0 comes from stored row
    // 49.
    for (std::uint32_t y = 0; y < height; ++y)
        std::memcpy(raster.row(y), bits + (bottomUp ? height - 1 - y : y) * stride, stride);
    pixels.alpha = anyAlpha(raster);
    return pixels;
}

OwnedGlobal pngBlock(const DibPixels& pixels) {
    OwnedGlobal block;
    std::optional<LockedBlock> locked;
    // Called by the encoder with the size it needs. `locked` is declared after `block`, so it is
    // destroyed first and unlocks the block before it is returned.
    const auto allocate = [&](std::size_t size) {
        block = movableBlock(size);
        locked.emplace(static_cast<HGLOBAL>(block.get()));
        return locked->data();
    };
    try {
        writePng(pixels.raster(), pixels.paletteColours(), allocate);
    } catch (const PictureTooLarge&) {
        throw EOutOfResources();
    }
    return block;
}

OwnedGlobal dibV5Block(const DibPixels& pixels) {
    const Raster raster = pixels.raster();
    const std::uint32_t width = raster.shape.width, height = raster.shape.height;
    const std::size_t stride = std::size_t(width) * 4;
    // The header is followed directly by the pixels, with no colour table.
    OwnedGlobal block = movableBlock(sizeof(BITMAPV5HEADER) + stride * height);
    const LockedBlock locked(static_cast<HGLOBAL>(block.get()));
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = LONG(width);
    header.bV5Height = LONG(height);
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5SizeImage = DWORD(stride * height);
    header.bV5RedMask = kRedMask;
    header.bV5GreenMask = kGreenMask;
    header.bV5BlueMask = kBlueMask;
    header.bV5AlphaMask = kAlphaMask;
    header.bV5CSType = 0x73524742; // LCS_sRGB, 'sRGB', without its multi-character constant
    header.bV5Intent = LCS_GM_IMAGES;
    std::memcpy(locked.data(), &header, sizeof header);
    auto* bits = reinterpret_cast<Argb*>(locked.data() + sizeof header);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Raster row y goes to stored row height - 1 - y, making the DIB bottom-up as its positive
        // bV5Height declares.
        Argb* row = bits + std::size_t(height - 1 - y) * width;
        for (std::uint32_t x = 0; x < width; ++x)
            row[x] = dibPixelAt(raster, x, y);
    }
    return block;
}
