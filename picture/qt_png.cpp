/*
 * Connects the PNG codec to pictures held in QImage. Reading gives the codec an allocator that
 * builds the QImage once the codec names the raster's shape, so rows decode straight into it, and
 * pairs that image with the palette the codec returns. Writing first brings the image into RGB32,
 * ARGB32 or two-colour Mono. It then describes those pixels as a raster over the image's own bytes
 * and lets the codec size the QByteArray it fills.
 */
#include "picture/qt_png.h"

#include "picture/picture_errors.h"
#include "picture/png/png_reader.h"

#include <span>

namespace {

QImage::Format qtFormatOf(RasterFormat format) {
    switch (format) {
    case RasterFormat::Rgb32:
        return QImage::Format_RGB32;
    case RasterFormat::Argb32:
        return QImage::Format_ARGB32;
    case RasterFormat::Mono:
        break;
    }
    // Mono, and any value outside the enum, becomes Mono.
    return QImage::Format_Mono;
}

// Pictures outside the working formats (none should arrive) go out as the nearest one.
QImage inWorkingFormat(const QImage& pixels) {
    switch (pixels.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return pixels;
    case QImage::Format_Mono:
        // Mono with a colour table of other than two entries falls through to a 32-bit conversion.
        if (pixels.colorCount() == 2)
            return pixels;
        break;
    default:
        break;
    }
    return pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32
                                                           : QImage::Format_RGB32);
}

// The image's pixels as the codec reads them. The codec only reads: constBits() does not
// detach an image shared with the window.
Raster rasterOf(const QImage& image) {
    Raster raster;
    raster.shape.width = std::uint32_t(image.width());
    raster.shape.height = std::uint32_t(image.height());
    // The cast only fits Raster's non-const field; the writer just reads through it.
    raster.bits = const_cast<std::uint8_t*>(image.constBits());
    raster.stride = image.bytesPerLine();
    switch (image.format()) {
    case QImage::Format_ARGB32:
        raster.shape.format = RasterFormat::Argb32;
        break;
    case QImage::Format_Mono:
        raster.shape.format = RasterFormat::Mono;
        // Both table entries are read here, which inWorkingFormat guarantees exist.
        raster.shape.monoColours = {image.color(0), image.color(1)};
        break;
    default:
        raster.shape.format = RasterFormat::Rgb32;
        break;
    }
    return raster;
}

} // namespace

Picture readPng(const QByteArray& bytes, std::uint64_t memoryBudget) {
    QImage image;
    const auto allocate = [&image](const RasterShape& shape) {
        image = QImage(int(shape.width), int(shape.height), qtFormatOf(shape.format));
        // A null image means Qt could not allocate that shape.
        if (image.isNull())
            throw PictureTooLarge();
        // Mono pixels are indices, so without this table they would have no colours.
        if (shape.format == RasterFormat::Mono)
            image.setColorTable({shape.monoColours[0], shape.monoColours[1]});
        return Raster{shape, image.bits(), image.bytesPerLine()};
    };
    const std::vector<Argb> palette =
        readPng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          std::size_t(bytes.size())),
                memoryBudget, allocate);
    return {std::move(image), QList<QRgb>(palette.begin(), palette.end())};
}

QByteArray writePng(const Picture& picture, const PngWriteOptions& options) {
    const QImage pixels = inWorkingFormat(picture.pixels);
    if (pixels.isNull())
        throw PictureTooLarge();
    QByteArray png;
    writePng(
        rasterOf(pixels),
        std::span(picture.palette.constData(), std::size_t(picture.palette.size())),
        [&png](std::size_t size) {
            // Called once the codec knows the full length; the codec then fills these bytes.
            png.resize(qsizetype(size));
            return reinterpret_cast<std::uint8_t*>(png.data());
        },
        options);
    return png;
}
