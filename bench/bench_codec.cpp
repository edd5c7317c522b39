// PNG codec speed on a PNG file given on the command line, beside libpng anchors measured in the
// same run: lumvex's decode against libpng's simplified API decoding to 32-bit pixels, and
// lumvex's encode (all cores) against libpng writing with zlib level 1 and no filter, as
// Chromium's clipboard does (one core), and the size libpng's defaults give (level 6, adaptive
// filters). All encoders get the same truecolour pixels. Best of N runs.
//
//   bench_codec <file.png> [runs]       the table
//   bench_codec <file.png> --decode-only  one decode with lumvex, nothing else held in memory
//                                        (for /usr/bin/time -v)
#include "bench/best_of.h"
#include "picture/clipboard_image.h"

#include <QFile>
#include <QImage>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr std::uint64_t kBudget = std::uint64_t(64) << 30;

std::vector<png_byte> libpngDecode(const QByteArray& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, bytes.constData(), std::size_t(bytes.size()));
    image.format = PNG_FORMAT_BGRA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    return pixels;
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<png_byte>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes RGB32 as RGB or ARGB32 as RGBA; `level` and `filters` as given, or libpng's defaults.
std::vector<png_byte> libpngEncode(const QImage& pixels, int level, int filters) {
    std::vector<png_byte> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    const bool alpha = pixels.format() == QImage::Format_ARGB32;
    png_set_IHDR(png, info, png_uint_32(pixels.width()), png_uint_32(pixels.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (level >= 0)
        png_set_compression_level(png, level);
    if (filters >= 0)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < pixels.height(); ++y)
        png_write_row(png, pixels.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

QImage truecolour(const QImage& pixels) {
    return pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32
                                                           : QImage::Format_RGB32);
}

void printTime(const char* what, double ours, double anchor) {
    std::printf("%-30s %9.1f ms %9.1f ms %8.2fx faster\n", what, ours, anchor, anchor / ours);
}

void printSize(const char* what, std::size_t ours, std::size_t anchor) {
    std::printf("%-30s %9.2f MB %9.2f MB %8.2fx the size\n", what, ours / 1e6, anchor / 1e6,
                double(ours) / double(anchor));
}

int decodeOnce(const QByteArray& bytes) {
    const auto start = std::chrono::steady_clock::now();
    const Picture picture = decodeClipboardImage(bytes, QStringLiteral("image/png"), kBudget);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("decoded %dx%d in %.1f ms\n", picture.pixels.width(), picture.pixels.height(),
                took.count());
    return 0;
}

void printTable(const QByteArray& bytes, int runs) {
    Picture picture;
    const double ourDecode = bestMs(
        runs, [&] { picture = decodeClipboardImage(bytes, QStringLiteral("image/png"), kBudget); });
    const double libpngDecodeMs = bestMs(runs, [&] { libpngDecode(bytes); });
    picture = {truecolour(picture.pixels), {}};
    QByteArray ours;
    const double ourEncode = bestMs(runs, [&] { ours = encodeClipboardImage(picture); });
    std::vector<png_byte> chromium;
    const double chromiumMs =
        bestMs(runs, [&] { chromium = libpngEncode(picture.pixels, 1, PNG_FILTER_NONE); });
    const std::size_t defaults = libpngEncode(picture.pixels, -1, -1).size();
    std::printf("%dx%d %s, best of %d runs       lumvex        anchor\n", picture.pixels.width(),
                picture.pixels.height(), picture.pixels.hasAlphaChannel() ? "ARGB32" : "RGB32",
                runs);
    printTime("decode / libpng simplified", ourDecode, libpngDecodeMs);
    printTime("encode / libpng level 1, none", ourEncode, chromiumMs);
    printSize("size / libpng level 1, none", std::size_t(ours.size()), chromium.size());
    printSize("size / libpng defaults", std::size_t(ours.size()), defaults);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file.png> [runs | --decode-only]\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = file.readAll();
    if (argc > 2 && std::strcmp(argv[2], "--decode-only") == 0)
        return decodeOnce(bytes);
    printTable(bytes, argc > 2 ? std::max(1, std::atoi(argv[2])) : 5);
    return 0;
}
