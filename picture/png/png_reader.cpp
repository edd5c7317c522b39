#include "picture/png/png_reader.h"

#include "core/page_prefault.h"
#include "picture/picture_errors.h"
#include "picture/png/idat_inflater.h"
#include "picture/png/png_chunks.h"
#include "picture/png/png_pixel_mapping.h"
#include "picture/png/png_row_convert.h"
#include "picture/png/png_row_window.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Which pixels a pass of the image data holds: every dx-th from x0 in every dy-th row from y0.
struct Pass {
    std::uint32_t x0, dx, y0, dy;
};
constexpr Pass kWholeImage{0, 1, 0, 1};
constexpr std::array<Pass, 7> kAdam7{{{0, 8, 0, 8},
                                      {4, 8, 0, 8},
                                      {0, 4, 4, 8},
                                      {2, 4, 0, 4},
                                      {0, 2, 2, 4},
                                      {1, 2, 0, 2},
                                      {0, 1, 1, 2}}};

// The pass as a picture of its own; zero-sized when the image is too small to have pixels in it.
PngHeader passHeader(const PngHeader& header, const Pass& pass) {
    PngHeader sub = header;
    sub.width = header.width > pass.x0 ? (header.width - pass.x0 + pass.dx - 1) / pass.dx : 0;
    sub.height = header.height > pass.y0 ? (header.height - pass.y0 + pass.dy - 1) / pass.dy : 0;
    return sub;
}

RasterShape shapeOf(const PngHeader& header, const PngPixelMapping& mapping) {
    return {header.width, header.height, mapping.format, mapping.monoColours};
}

// The picture, the largest window and staging row, and the inflater must fit the budget. All
// in 64 bits (none of the scratch terms comes near 2^63), and the picture's size by division,
// which cannot overflow: once this passes, every size fits the address space the budget was
// taken from, also in a 32-bit program.
void checkBudget(const PngHeader& header, const RasterShape& shape, std::uint64_t memoryBudget) {
    const std::uint64_t scratch = PngRowWindow::footprint(header) +
                                  (header.interlaced ? std::uint64_t(header.width) * 4 : 0) +
                                  IdatInflater::footprint();
    if (scratch > memoryBudget || shape.stride() > (memoryBudget - scratch) / shape.height)
        throw PictureTooLarge();
}

// Places a pass row's converted pixels at their columns in an image row.
void scatter(const std::uint8_t* converted, std::uint32_t count, const Pass& pass,
             RasterFormat format, std::uint8_t* imageRow) {
    if (format != RasterFormat::Mono) {
        const auto* from = reinterpret_cast<const Argb*>(converted);
        auto* to = reinterpret_cast<Argb*>(imageRow);
        for (std::uint32_t i = 0; i < count; ++i)
            to[pass.x0 + i * pass.dx] = from[i];
        return;
    }
    for (std::uint32_t i = 0, x = pass.x0; i < count; ++i, x += pass.dx) {
        const bool set = converted[i / 8] & (0x80 >> (i % 8));
        imageRow[x / 8] =
            std::uint8_t((imageRow[x / 8] & ~(0x80 >> (x % 8))) | (set ? 0x80 >> (x % 8) : 0));
    }
}

class ImageDecoder {
public:
    ImageDecoder(const PngChunks& chunks, const PngPixelMapping& mapping, const Raster& image)
        : chunks_(chunks)
        , mapping_(mapping)
        , image_(image)
        , inflater_(chunks.imageData) {}

    void decode();

private:
    void decodePass(const Pass& pass);

    const PngChunks& chunks_;
    const PngPixelMapping& mapping_;
    const Raster& image_;
    IdatInflater inflater_;
    std::vector<std::uint8_t> staging_;
};

void ImageDecoder::decode() {
    if (!chunks_.header.interlaced) {
        decodePass(kWholeImage);
    } else {
        staging_.resize(std::size_t(chunks_.header.width) * 4);
        for (const Pass& pass : kAdam7)
            decodePass(pass);
    }
}

// Rows of a pass that takes every column go straight into the image.
void ImageDecoder::decodePass(const Pass& pass) {
    const PngHeader header = passHeader(chunks_.header, pass);
    if (header.width == 0 || header.height == 0)
        return;
    const PngRowConverter converter(header, mapping_);
    PngRowWindow window(header);
    for (std::uint32_t row = 0; row < header.height;) {
        const int rows = int(std::min<std::uint32_t>(window.capacity(), header.height - row));
        inflater_.read(window.batch(rows));
        for (int i = 0; i < rows; ++i, ++row) {
            std::uint8_t* pixels = image_.row(pass.y0 + row * pass.dy);
            converter.convert(window.unfilter(i), pass.dx == 1 ? pixels : staging_.data());
            if (pass.dx != 1)
                scatter(staging_.data(), header.width, pass, mapping_.format, pixels);
        }
        window.advance(rows);
    }
}

} // namespace

std::vector<Argb> readPng(std::span<const std::uint8_t> bytes, std::uint64_t memoryBudget,
                          const RasterAllocator& allocate) {
    const PngChunks chunks = readPngChunks(bytes);
    const PngPixelMapping mapping = pngPixelMapping(chunks);
    const RasterShape shape = shapeOf(chunks.header, mapping);
    checkBudget(chunks.header, shape, memoryBudget);
    const Raster image = allocate(shape);
    const PagePrefault prefault(image.bits, std::size_t(image.stride) * image.shape.height);
    ImageDecoder(chunks, mapping, image).decode();
    return mapping.palette;
}
