#pragma once

#include "picture/picture.h"
#include "picture/png/png_writer.h"

#include <QByteArray>

#include <cstdint>

// lumvex's PNG codec (picture/png/) on the working picture's QImage.

// The working picture a PNG holds, decoded straight into its QImage (see png_reader.h for the
// errors and the budget).
Picture readPng(const QByteArray& bytes, std::uint64_t memoryBudget);

// The picture as a PNG; pictures outside the working formats go out as the nearest one. Only
// reads the picture. Throws PictureTooLarge when it cannot be encoded.
QByteArray writePng(const Picture& picture, const PngWriteOptions& options = {});
