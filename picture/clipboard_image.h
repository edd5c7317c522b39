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

// The working picture made from a clipboard image's bytes: two-colour images stay two-colour
// (Mono), others become RGB32, or ARGB32 when they carry alpha (kept as stored, not
// premultiplied); an indexed image's colour table is kept as its palette. PNGs go through
// lumvex's own decoder, other formats through Qt's readers. Throws UnreadablePicture for data
// that is not a whole image of that format, PictureTooLarge when decoding it would take more
// than `memoryBudget` bytes. The size the header declares is checked before anything is decoded.
Picture decodeClipboardImage(const QByteArray& bytes, const QString& format,
                             std::uint64_t memoryBudget);

// The bytes Copy places: a PNG of the picture, written in parallel bands on all cores. A
// two-colour picture stays 1-bit; one with a palette goes out indexed on that palette while its
// colours fit in 256 entries; alpha goes out as stored. Only reads the picture, so it may run on
// another thread while the picture is in use. Throws PictureTooLarge when the picture cannot be
// encoded.
QByteArray encodeClipboardImage(const Picture& picture);
