/*
 * Picks which offered clipboard image type to read, routes its bytes to the PNG decoder or Qt's
 * readers, and encodes copies as PNG. The order of readableImageFormats decides which offered type
 * wins, and readerFormatOf turns the chosen type into a reader name.
 */
#include "picture/clipboard_image.h"

#include "picture/picture_errors.h"
#include "picture/qt_image_read.h"
#include "picture/qt_png.h"

#include <QHash>

#include <new>

namespace {

QByteArray readerFormatOf(const QString& mimeType) {
    static const QHash<QString, QByteArray> formats{
        {QStringLiteral("image/png"), "png"},   {QStringLiteral("image/bmp"), "bmp"},
        {QStringLiteral("image/x-bmp"), "bmp"}, {QStringLiteral("image/x-portable-pixmap"), "ppm"},
        {QStringLiteral("image/gif"), "gif"},   {QStringLiteral("image/jpeg"), "jpeg"},
    };
    // An unknown MIME type gives an empty QByteArray, which then goes to readWithQt.
    return formats.value(mimeType);
}

} // namespace

const QStringList& readableImageFormats() {
    static const QStringList formats{
        QStringLiteral("image/png"),   QStringLiteral("image/bmp"),
        QStringLiteral("image/x-bmp"), QStringLiteral("image/x-portable-pixmap"),
        QStringLiteral("image/gif"),   QStringLiteral("image/jpeg"),
    };
    return formats;
}

QString chooseImageFormat(const QStringList& offered) {
    // The preference follows readableImageFormats, not the offered order: offered {image/jpeg,
    // image/png} picks image/png.
    for (const QString& format : readableImageFormats())
        if (offered.contains(format))
            return format;
    return {};
}

Picture decodeClipboardImage(const QByteArray& bytes, const QString& format,
                             std::uint64_t memoryBudget) {
    const QByteArray readerFormat = readerFormatOf(format);
    try {
        if (readerFormat == "png")
            return readPng(bytes, memoryBudget);
        return readWithQt(bytes, readerFormat, memoryBudget);
    } catch (const std::bad_alloc&) {
        // Running out of memory while decoding is reported as PictureTooLarge, the same error as
        // exceeding the budget.
        throw PictureTooLarge();
    }
}

QByteArray encodeClipboardImage(const Picture& picture) {
    return writePng(picture);
}
