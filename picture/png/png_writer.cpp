#include "picture/png/png_writer.h"

#include "core/parallel_tasks.h"
#include "picture/picture_errors.h"
#include "picture/png/band_deflate.h"
#include "picture/png/png_crc.h"
#include "picture/png/png_encoding.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <thread>

namespace {

// Large enough that restarting the deflate window at each band costs little, small enough that
// an 8K screenshot makes a few bands per core to even out their work.
constexpr std::size_t kBandBytes = std::size_t(4) << 20;

// A 32K window, deflate, fastest compression; the check bits make it a multiple of 31.
constexpr std::array<uchar, 2> kZlibHeader{0x78, 0x01};

int rowsPerBand(const PngHeader& header, const PngWriteOptions& options) {
    if (options.rowsPerBand > 0)
        return options.rowsPerBand;
    return int(std::max<std::size_t>(1, kBandBytes / (header.rowBytes() + 1)));
}

int threadCount(const PngWriteOptions& options) {
    if (options.threads > 0)
        return options.threads;
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<DeflatedBand> deflateBands(const PngEncoding& encoding,
                                       const PngWriteOptions& options) {
    const int height = int(encoding.header().height);
    const int bandRows = rowsPerBand(encoding.header(), options);
    const std::size_t count = (std::size_t(height) + std::size_t(bandRows) - 1) / bandRows;
    std::vector<DeflatedBand> bands(count);
    runInParallel(count, threadCount(options), [&](std::size_t i) {
        const int first = int(i) * bandRows;
        bands[i] = deflateBand(encoding, first, std::min(height, first + bandRows), i + 1 == count);
    });
    return bands;
}

std::uint32_t streamAdler(const std::vector<DeflatedBand>& bands) {
    std::uint32_t adler = 1;
    for (const DeflatedBand& band : bands)
        adler = std::uint32_t(adler32_combine(adler, band.adler, z_off_t(band.length)));
    return adler;
}

class PngAssembler {
public:
    explicit PngAssembler(std::size_t expectedBytes);
    void appendChunk(std::uint32_t type, std::initializer_list<std::span<const uchar>> parts);
    QByteArray take() { return std::move(png_); }

private:
    QByteArray png_;
};

PngAssembler::PngAssembler(std::size_t expectedBytes) {
    png_.reserve(qsizetype(expectedBytes));
    png_.append(reinterpret_cast<const char*>(png::kSignature.data()), png::kSignature.size());
}

void PngAssembler::appendChunk(std::uint32_t type,
                               std::initializer_list<std::span<const uchar>> parts) {
    std::size_t length = 0;
    for (std::span<const uchar> part : parts)
        length += part.size();
    if (length > png::kMaxLength)
        throw PictureTooLarge();
    const qsizetype start = png_.size();
    png_.resize(start + qsizetype(png::kChunkHeaderBytes));
    qToBigEndian<quint32>(quint32(length), png_.data() + start);
    qToBigEndian<quint32>(type, png_.data() + start + 4);
    for (std::span<const uchar> part : parts)
        png_.append(reinterpret_cast<const char*>(part.data()), qsizetype(part.size()));
    const auto* typeAndData = reinterpret_cast<const uchar*>(png_.constData()) + start + 4;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(pngChunkCrc(typeAndData, length + 4), crc.data());
    png_.append(crc);
}

std::span<const uchar> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const uchar*>(bytes.constData()), std::size_t(bytes.size())};
}

std::size_t totalBytes(const std::vector<DeflatedBand>& bands) {
    std::size_t total = 0;
    for (const DeflatedBand& band : bands)
        total += png::kChunkHeaderBytes + band.bytes.size() + png::kChunkCrcBytes;
    return total;
}

QByteArray assemble(const PngEncoding& encoding, const std::vector<DeflatedBand>& bands) {
    PngAssembler png(totalBytes(bands) + 2048); // and signature, IHDR, PLTE, tRNS, IEND
    png.appendChunk(png::kIhdr, {bytesOf(pngHeaderData(encoding.header()))});
    if (!encoding.paletteData().isEmpty())
        png.appendChunk(png::kPlte, {bytesOf(encoding.paletteData())});
    if (!encoding.transparencyData().isEmpty())
        png.appendChunk(png::kTrns, {bytesOf(encoding.transparencyData())});
    std::array<uchar, 4> adler;
    qToBigEndian<quint32>(streamAdler(bands), adler.data());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const std::span<const uchar> header = i == 0 ? kZlibHeader : std::span<const uchar>();
        const std::span<const uchar> trailer =
            i + 1 == bands.size() ? adler : std::span<const uchar>();
        png.appendChunk(png::kIdat, {header, bands[i].bytes, trailer});
    }
    png.appendChunk(png::kIend, {});
    return png.take();
}

} // namespace

QByteArray writePng(const Picture& picture, const PngWriteOptions& options) {
    if (picture.pixels.isNull())
        throw PictureTooLarge();
    try {
        const PngEncoding encoding(picture);
        return assemble(encoding, deflateBands(encoding, options));
    } catch (const std::bad_alloc&) {
        throw PictureTooLarge();
    }
}
