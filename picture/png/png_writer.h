#pragma once

#include "picture/picture.h"

#include <QByteArray>

// How the writer shares out its work; zero picks the defaults.
struct PngWriteOptions {
    // Rows each band of the picture takes; by default bands of about 4 MiB of samples.
    int rowsPerBand = 0;
    // Threads that filter and deflate bands, the calling one included; by default one per core.
    int threads = 0;
};

// The picture as a PNG (see PngEncoding for its layout). Bands of rows are filtered and deflated
// in parallel, joined into one zlib stream by sync flushes and written as one IDAT chunk each.
// Only reads the picture. Throws PictureTooLarge when memory runs out.
QByteArray writePng(const Picture& picture, const PngWriteOptions& options = {});
