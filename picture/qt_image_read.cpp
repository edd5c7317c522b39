#include "picture/qt_image_read.h"

#include "picture/picture_errors.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <climits>

namespace {

bool fitsTheBudget(const QSize& size, std::uint64_t memoryBudget) {
    return std::uint64_t(size.width()) * std::uint64_t(size.height()) * 4 <= memoryBudget;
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
    if (!fitsTheBudget(declared, memoryBudget) || QImage(declared, QImage::Format_ARGB32).isNull())
        throw PictureTooLarge();
    QImage decoded;
    if (!reader.read(&decoded) || decoded.size() != declared)
        throw UnreadablePicture();
    return workingPicture(decoded);
}
