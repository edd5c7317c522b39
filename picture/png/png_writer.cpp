/*
 * Encodes a raster as a PNG. The rows are split into bands that are deflated in parallel, one IDAT
 * each. Their Adler-32 checksums are combined into the stream's trailer. The exact file size is
 * computed so the caller's allocator is called once, and the chunks are then written straight into
 * that memory. Allocation failure anywhere surfaces as PictureTooLarge.
 */
#include "picture/png/png_writer.h"

#include "core/parallel_tasks.h"
#include "picture/picture_errors.h"
#include "picture/png/band_deflate.h"
#include "picture/png/png_crc.h"
#include "picture/png/png_encoding.h"

#include <zlib.h>

#include <algorithm>
#include <thread>

namespace {

// Large enough that restarting the deflate window at each band costs little, small enough that
// an 8K screenshot makes a few bands per core to even out their work.
constexpr std::size_t kBandBytes = std::size_t(4) << 20;

// A 32K window, deflate, fastest compression; the check bits make it a multiple of 31.
constexpr std::array<std::uint8_t, 2> kZlibHeader{0x78, 0x01};

int rowsPerBand(const PngHeader& header, const PngWriteOptions& options) {
    if (options.rowsPerBand > 0)
        return options.rowsPerBand;
    // For a row of 30720 bytes, 4 MiB / 30721 gives 136 rows a band. A row longer than the band
    // size still gets one.
    return int(std::max<std::uint64_t>(1, kBandBytes / (header.rowBytes() + 1)));
}

int threadCount(const PngWriteOptions& options) {
    if (options.threads > 0)
        return options.threads;
    // hardware_concurrency may report 0, hence at least one thread.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<DeflatedBand> deflateBands(const PngEncoding& encoding,
                                       const PngWriteOptions& options) {
    const int height = int(encoding.header().height);
    const int bandRows = rowsPerBand(encoding.header(), options);
    // Ceiling division: 4320 rows at 136 a band make 32 bands, the last holding 104 rows.
    const std::size_t count = (std::size_t(height) + std::size_t(bandRows) - 1) / bandRows;
    std::vector<DeflatedBand> bands(count);
    // Each task writes only its own slot of bands, so the tasks share nothing mutable. Only the
    // last band is flagged as final.
    runInParallel(count, threadCount(options), [&](std::size_t i) {
        const int first = int(i) * bandRows;
        bands[i] = deflateBand(encoding, first, std::min(height, first + bandRows), i + 1 == count);
    });
    return bands;
}

std::uint32_t streamAdler(const std::vector<DeflatedBand>& bands) {
    // The Adler-32 of no data is 1. adler32_combine needs the length of the data each band's
    // checksum covers.
    std::uint32_t adler = 1;
    for (const DeflatedBand& band : bands)
        adler = std::uint32_t(adler32_combine(adler, band.adler, z_off_t(band.length)));
    return adler;
}

std::size_t chunkBytes(std::size_t dataBytes) {
    return png::kChunkHeaderBytes + dataBytes + png::kChunkCrcBytes;
}

// The PNG's chunks in order, written into room of the whole PNG's size.
class PngAssembler {
public:
    explicit PngAssembler(std::uint8_t* out);
    void appendChunk(std::uint32_t type,
                     std::initializer_list<std::span<const std::uint8_t>> parts);

private:
    // The next byte to write.
    std::uint8_t* end_;
};

PngAssembler::PngAssembler(std::uint8_t* out)
    : end_(std::copy(png::kSignature.begin(), png::kSignature.end(), out)) {}

void PngAssembler::appendChunk(std::uint32_t type,
                               std::initializer_list<std::span<const std::uint8_t>> parts) {
    std::size_t length = 0;
    for (std::span<const std::uint8_t> part : parts)
        length += part.size();
    std::uint8_t* start = end_;
    // Chunk layout is length, type, data, CRC. With no parts, as for IEND, the length is 0.
    png::storeBigEndian32(std::uint32_t(length), start);
    png::storeBigEndian32(type, start + 4);
    end_ = start + png::kChunkHeaderBytes;
    for (std::span<const std::uint8_t> part : parts)
        end_ = std::copy(part.begin(), part.end(), end_);
    // The CRC covers the type and data but not the length field.
    png::storeBigEndian32(pngChunkCrc(start + 4, length + 4), end_);
    end_ += png::kChunkCrcBytes;
}

// The whole PNG's size: signature, IHDR, PLTE and tRNS when present, an IDAT per band (the
// first also holds the zlib header, the last the Adler-32), IEND. Throws PictureTooLarge for a
// band longer than a chunk may be.
std::size_t pngBytes(const PngEncoding& encoding, const std::vector<DeflatedBand>& bands) {
    std::size_t total = png::kSignature.size() + chunkBytes(kPngHeaderBytes) + chunkBytes(0);
    for (const auto* data : {&encoding.paletteData(), &encoding.transparencyData()})
        total += data->empty() ? 0 : chunkBytes(data->size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // A single band carries both the 2-byte zlib header and the 4-byte Adler-32.
        const std::size_t length = bands[i].bytes.size() + (i == 0 ? kZlibHeader.size() : 0) +
                                   (i + 1 == bands.size() ? 4 : 0);
        if (length > png::kMaxLength)
            throw PictureTooLarge();
        total += chunkBytes(length);
    }
    return total;
}

void assemble(const PngEncoding& encoding, const std::vector<DeflatedBand>& bands,
              std::uint8_t* out) {
    PngAssembler png(out);
    png.appendChunk(png::kIhdr, {pngHeaderData(encoding.header())});
    if (!encoding.paletteData().empty())
        png.appendChunk(png::kPlte, {encoding.paletteData()});
    if (!encoding.transparencyData().empty())
        png.appendChunk(png::kTrns, {encoding.transparencyData()});
    std::array<std::uint8_t, 4> adler;
    // Computed once, before any IDAT is written, for the last chunk's trailer.
    png::storeBigEndian32(streamAdler(bands), adler.data());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const std::span<const std::uint8_t> header =
            i == 0 ? kZlibHeader : std::span<const std::uint8_t>();
        const std::span<const std::uint8_t> trailer =
            i + 1 == bands.size() ? adler : std::span<const std::uint8_t>();
        png.appendChunk(png::kIdat, {header, bands[i].bytes, trailer});
    }
    png.appendChunk(png::kIend, {});
}

} // namespace

void writePng(const Raster& pixels, std::span<const Argb> palette, const ByteAllocator& allocate,
              const PngWriteOptions& options) {
    // An empty or pixel-less raster is refused before anything is encoded.
    if (!pixels.bits || pixels.shape.width == 0 || pixels.shape.height == 0)
        throw PictureTooLarge();
    try {
        const PngEncoding encoding(pixels, palette);
        const std::vector<DeflatedBand> bands = deflateBands(encoding, options);
        // pngBytes may throw before the allocator is called, so an oversized band allocates
        // nothing.
        assemble(encoding, bands, allocate(pngBytes(encoding, bands)));
    } catch (const std::bad_alloc&) {
        throw PictureTooLarge();
    }
}
