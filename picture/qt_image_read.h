#pragma once

#include "picture/picture.h"

#include <QByteArray>

#include <cstdint>

// A picture decoded by Qt's image reader for `format` ("bmp", "gif", ...; empty to let Qt
// guess), in the working formats with its alpha kept: two-colour images stay Mono, an indexed
// image's colour table becomes the palette. Throws UnreadablePicture or PictureTooLarge.
Picture readWithQt(const QByteArray& bytes, const QByteArray& format, std::uint64_t memoryBudget);
