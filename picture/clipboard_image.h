#pragma once

#include "picture/picture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// The one format Copy offers: lossless, compressed, readable by every image program.
inline const QString kCopiedImageFormat = QStringLiteral("image/png");

// Image formats a paste can read, most faithful first.
const QStringList& readableImageFormats();

// The first readable image format among those offered, or an empty string.
QString chooseImageFormat(const QStringList& offered);

// The working image made from a clipboard image's bytes. Two-colour images stay two-colour;
// every other becomes RGB32, alpha dropped with the colour channels as stored; an indexed
// image's colour table is kept as its palette. Throws UnreadablePicture for data that is not a
// whole image of that format, PictureTooLarge when decoding it would take more than
// `memoryBudget` bytes. The size the header declares is checked before anything is decoded.
Picture decodeClipboardImage(const QByteArray& bytes, const QString& format,
                             std::uint64_t memoryBudget);

// The bytes Copy places: a PNG of the bitmap. A two-colour bitmap stays 1-bit; a bitmap with a
// palette goes out indexed on that palette while its colours fit in 256 entries. Throws
// PictureTooLarge when the image cannot be encoded.
QByteArray encodeClipboardImage(const Picture& picture);
