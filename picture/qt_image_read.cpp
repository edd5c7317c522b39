#include "picture/qt_image_read.h"

#include "picture/picture_errors.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <climits>

namespace {

// Bytes an image of `size` holds in `format`.
std::uint64_t bytesOf(const QSize& size, QImage::Format format) {
    const auto bits = std::uint64_t(QImage::toPixelFormat(format).bitsPerPixel());
    return (std::uint64_t(size.width()) * bits + 31) / 32 * 4 * std::uint64_t(size.height());
}

// The working format a decoded image is converted to (see workingPicture), as far as the
// reader tells before decoding: a two-colour image may still turn out to have more colours,
// which the budget then counts as 32 bits a pixel.
QImage::Format workingFormatFor(QImage::Format decoded) {
    if (decoded == QImage::Format_Mono || decoded == QImage::Format_MonoLSB)
        return QImage::Format_Mono;
    return QImage::toPixelFormat(decoded).alphaUsage() == QPixelFormat::UsesAlpha
               ? QImage::Format_ARGB32
               : QImage::Format_RGB32;
}

// What decoding holds at its peak: the reader's image and, unless it already is in the working
// format, the converted copy beside it. A reader that does not say what it makes is counted as
// making 32 bits a pixel.
std::uint64_t bytesHeld(const QSize& size, QImage::Format decoded) {
    if (decoded == QImage::Format_Invalid)
        decoded = QImage::Format_ARGB32;
    const QImage::Format working = workingFormatFor(decoded);
    return bytesOf(size, decoded) + (decoded == working ? 0 : bytesOf(size, working));
}

// Qt's reader refuses larger images by its own limit, in MiB.
int allocationLimitMiB(std::uint64_t memoryBudget) {
    return int(std::min<std::uint64_t>(memoryBudget / (1024 * 1024), INT_MAX));
}

Picture workingPicture(const QImage& decoded) {
    if (decoded.depth() == 1 && decoded.colorCount() == 2)
        return {decoded.convertToFormat(QImage::Format_Mono), {}};
    const QImage::Format format =
        decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    return {decoded.convertToFormat(format), decoded.colorTable()};
}

} // namespace

Picture readWithQt(const QByteArray& bytes, const QByteArray& format, std::uint64_t memoryBudget) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(allocationLimitMiB(memoryBudget));
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        throw UnreadablePicture();
    if (bytesHeld(declared, reader.imageFormat()) > memoryBudget)
        throw PictureTooLarge();
    QImage decoded;
    if (!reader.read(&decoded) || decoded.size() != declared)
        throw UnreadablePicture();
    return workingPicture(decoded);
}
