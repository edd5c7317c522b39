#pragma once

#include "picture/picture.h"

#include <QByteArray>

#include <cstdint>

// The working picture a PNG holds, decoded row by row straight into its QImage: the image is the
// only large allocation. Interlaced rows are placed pass by pass. Throws PictureTooLarge when the
// picture would take more than `memoryBudget` bytes (checked before any decoding) and
// UnreadablePicture when the bytes are not a whole PNG. Once every row has been read, the rest of
// the zlib stream is not: damage there (bad deflate data, a wrong Adler-32) keeps the picture, as
// libpng and Qt's reader do.
Picture readPng(const QByteArray& bytes, std::uint64_t memoryBudget);
