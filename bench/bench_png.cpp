// The PNG codec's speed on its own, with no toolkit, so that the Linux build (ISA-L, Highway's
// run-time dispatch) and the Windows builds (zlib, Highway's static target) run the same work.
// A 3840x2160 screenshot-like picture (flat areas and text-like detail) and a photo-like one
// (gradients and noise), each as RGB32 and ARGB32, are encoded and decoded, best of N runs,
// in MB/s of pixels (the 32-bit raster's bytes). Beside them, anchors measured in the same
// process: zlib's own uncompress of the same zlib stream, zlib's compress2 at level 1 (one
// thread) of the same filtered rows, and a plain memcpy of the raster.
//
//   bench_png [runs] [--tsv]    --tsv: a line about the build starting "# ", then picture,
//                               measure, MB/s, x zlib, x memcpy, tab-separated
#include "bench/best_of.h"
#include "picture/png/png_reader.h"
#include "picture/png/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kWidth = 3840;
constexpr std::uint32_t kHeight = 2160;
constexpr std::uint64_t kBudget = std::uint64_t(1) << 30;

// A picture the benchmark owns.
struct Frame {
    std::string name;
    RasterShape shape;
    std::vector<Argb> pixels;

    Frame(std::string title, bool alpha)
        : name(std::move(title) + (alpha ? " ARGB32" : " RGB32"))
        , shape{kWidth, kHeight, alpha ? RasterFormat::Argb32 : RasterFormat::Rgb32}
        , pixels(std::size_t(kWidth) * kHeight) {}
    Argb& at(std::uint32_t x, std::uint32_t y) { return pixels[std::size_t(y) * kWidth + x]; }
    std::size_t bytes() const { return pixels.size() * sizeof(Argb); }
    Raster raster() {
        return {shape, reinterpret_cast<std::uint8_t*>(pixels.data()), std::ptrdiff_t(kWidth * 4)};
    }
};

// A small deterministic generator: the same pictures in every build.
struct Noise {
    std::uint32_t state = 12345;
    std::uint32_t next() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
};

void fill(Frame& frame, std::uint32_t x0, std::uint32_t y0, std::uint32_t width,
          std::uint32_t height, Argb colour) {
    for (std::uint32_t y = y0; y < std::min(kHeight, y0 + height); ++y)
        std::fill_n(&frame.at(x0, y), std::min(width, kWidth - x0), colour);
}

// Lines of glyphs 7x9 pixels in cells of 8x18, each one of 64 random shapes in dark and light
// greys, as anti-aliased text has them; words of 2 to 9 glyphs.
void text(Frame& frame, std::uint32_t x0, std::uint32_t y0, std::uint32_t width,
          std::uint32_t height, Noise& noise) {
    static const std::vector<std::uint64_t> glyphs = [] {
        Noise shapes;
        std::vector<std::uint64_t> all;
        for (int i = 0; i < 64; ++i)
            all.push_back(std::uint64_t(shapes.next()) << 32 | shapes.next());
        return all;
    }();
    const Argb ink[] = {0xFF202020, 0xFF808080, 0xFFC8C8C8};
    for (std::uint32_t line = y0; line + 16 <= y0 + height; line += 18) {
        std::uint32_t x = x0;
        while (x + 8 * 10 < x0 + width) {
            for (std::uint32_t glyph = 2 + noise.next() % 8; glyph > 0; --glyph, x += 8) {
                const std::uint64_t shape = glyphs[noise.next() % glyphs.size()];
                for (std::uint32_t bit = 0; bit < 7 * 9; ++bit)
                    if (shape >> bit & 1)
                        frame.at(x + bit % 7, line + 2 + bit / 7) =
                            ink[bit % 3 == 0 ? 1 + bit % 2 : 0];
            }
            x += 8;
        }
    }
}

// A desktop of windows, each a grey frame around a title bar, a side bar and a white page, with
// text on both; with alpha the desktop is transparent and each window casts a soft shadow.
Frame screenshot(bool alpha) {
    Frame frame("screenshot", alpha);
    fill(frame, 0, 0, kWidth, kHeight, alpha ? 0 : 0xFF3A6EA5);
    Noise noise;
    const std::uint32_t windows[][4] = {{80, 60, 1700, 1300},
                                        {1500, 200, 2200, 1100},
                                        {300, 1100, 1900, 980},
                                        {2300, 1250, 1450, 850}};
    for (const auto& w : windows) {
        for (std::uint32_t edge = alpha ? 12 : 0; edge > 0; --edge)
            fill(frame, w[0] - edge + 12, w[1] - edge + 12, w[2] + 2 * edge, w[3] + 2 * edge,
                 Argb(0x10 + (12 - edge) * 8) << 24);
        fill(frame, w[0], w[1], w[2], w[3], 0xFF9A9A9A);
        fill(frame, w[0] + 1, w[1] + 1, w[2] - 2, 30, 0xFF2B579A);
        fill(frame, w[0] + 1, w[1] + 31, w[2] - 2, w[3] - 32, 0xFFFFFFFF);
        fill(frame, w[0] + 1, w[1] + 31, 220, w[3] - 32, 0xFFF3F3F3);
        text(frame, w[0] + 240, w[1] + 50, w[2] - 260, w[3] - 70, noise);
        text(frame, w[0] + 12, w[1] + 50, 200, w[3] - 70, noise);
    }
    return frame;
}

int clampByte(double value) {
    return int(std::clamp(value, 0.0, 255.0));
}

// A smooth wave from 0 to 1 and back each unit of `t`: parabolas, so that every build computes
// the same picture (no library functions whose last bit may differ).
double wave(double t) {
    const double phase = t - std::floor(t);
    return 4 * phase * (1 - phase);
}

// Smooth light over the picture with sensor noise in every sample; with alpha, a soft-edged
// cut-out.
Frame photo(bool alpha) {
    Frame frame("photo", alpha);
    Noise noise;
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            const double u = x / double(kWidth), v = y / double(kHeight);
            const double light = 0.15 + 0.7 * wave(u + 0.3 * v) * wave(0.6 * v + 0.25);
            const std::uint32_t grain = noise.next();
            const int r = clampByte(255 * light * (0.8 + 0.2 * u) + int(grain % 13) - 6);
            const int g = clampByte(255 * light * 0.9 + int(grain >> 4 & 15) - 7);
            const int b = clampByte(255 * (1 - light) * 0.7 + int(grain >> 8 & 15) - 7);
            const double distance =
                std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) * 0.36) * 4;
            frame.at(x, y) = argb(r, g, b, alpha ? clampByte(255 * (1.6 - distance)) : 0xFF);
        }
    return frame;
}

std::vector<std::uint8_t> encode(Frame& frame, int threads) {
    std::vector<std::uint8_t> png;
    writePng(frame.raster(), {},
             [&png](std::size_t size) {
                 png.resize(size);
                 return png.data();
             },
             {0, threads});
    return png;
}

// The zlib stream of a PNG, its IDAT chunks' data joined.
std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& png) {
    std::vector<std::uint8_t> stream;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                                   std::size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            stream.insert(stream.end(), &png[at + 8], &png[at + 8] + length);
        at += 12 + length;
    }
    return stream;
}

struct Figures {
    double decode = 0, encodeAll = 0, encodeOne = 0; // ms
    double uncompress = 0, compress = 0, memcpy = 0; // ms, the anchors
    std::size_t pngBytes = 0;
    bool roundTrip = false;
};

// Decodes into fresh memory each run, as into a new QImage or DIB section.
double decodeMs(const std::vector<std::uint8_t>& png, int runs, std::vector<Argb>& last) {
    std::unique_ptr<std::uint8_t[]> memory;
    const RasterAllocator allocate = [&memory](const RasterShape& shape) {
        memory.reset(new std::uint8_t[std::size_t(shape.bytes())]);
        return Raster{shape, memory.get(), std::ptrdiff_t(shape.stride())};
    };
    const double ms = bestMs(
        runs, [&] { readPng(png, kBudget, allocate); }, [&] { memory.reset(); });
    const auto* words = reinterpret_cast<const Argb*>(memory.get());
    last.assign(words, words + std::size_t(kWidth) * kHeight);
    return ms;
}

double uncompressMs(const std::vector<std::uint8_t>& stream, std::size_t filtered, int runs) {
    std::vector<std::uint8_t> rows(filtered);
    return bestMs(runs, [&] {
        uLongf length = uLongf(rows.size());
        uncompress(rows.data(), &length, stream.data(), uLong(stream.size()));
    });
}

double compressMs(const std::vector<std::uint8_t>& stream, std::size_t filtered, int runs) {
    std::vector<std::uint8_t> rows(filtered);
    uLongf length = uLongf(rows.size());
    uncompress(rows.data(), &length, stream.data(), uLong(stream.size()));
    std::vector<std::uint8_t> out(compressBound(uLong(rows.size())));
    return bestMs(runs, [&] {
        uLongf size = uLongf(out.size());
        compress2(out.data(), &size, rows.data(), uLong(rows.size()), 1);
    });
}

double memcpyMs(const Frame& frame, int runs) {
    std::vector<Argb> copy(frame.pixels.size());
    return bestMs(runs, [&] { std::memcpy(copy.data(), frame.pixels.data(), frame.bytes()); });
}

// RGB32's top byte is no colour: only alpha pictures compare it.
bool samePixels(const Frame& frame, const std::vector<Argb>& decoded) {
    const Argb mask = frame.shape.format == RasterFormat::Argb32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    return std::equal(frame.pixels.begin(), frame.pixels.end(), decoded.begin(), decoded.end(),
                      [mask](Argb a, Argb b) { return (a & mask) == (b & mask); });
}

Figures measure(Frame& frame, int runs) {
    Figures figures;
    std::vector<std::uint8_t> png;
    figures.encodeAll = bestMs(runs, [&] { png = encode(frame, 0); });
    figures.encodeOne = bestMs(runs, [&] { encode(frame, 1); });
    figures.pngBytes = png.size();
    std::vector<Argb> decoded;
    figures.decode = decodeMs(png, runs, decoded);
    figures.roundTrip = samePixels(frame, decoded);
    const std::vector<std::uint8_t> stream = zlibStream(png);
    const std::size_t channels = frame.shape.format == RasterFormat::Argb32 ? 4 : 3;
    const std::size_t filtered = std::size_t(kHeight) * (1 + kWidth * channels);
    figures.uncompress = uncompressMs(stream, filtered, runs);
    figures.compress = compressMs(stream, filtered, runs);
    figures.memcpy = memcpyMs(frame, runs);
    return figures;
}

struct Printer {
    bool tsv;
    const Frame& frame;

    double megabytesPerSecond(double ms) const { return frame.bytes() / 1e3 / ms; }
    // A line: its speed, and how many times an anchor's (none for zlib's when zero).
    void line(const char* measure, double ms, double zlibMs, double memcpyMs) const {
        char timesZlib[16] = "";
        if (zlibMs > 0)
            std::snprintf(timesZlib, sizeof timesZlib, tsv ? "%.3f" : "%6.2fx zlib", zlibMs / ms);
        const char* format =
            tsv ? "%s\t%s\t%.1f\t%s\t%.4f\n" : "%s  %-34s %9.1f MB/s  %11s  %7.4fx memcpy\n";
        std::printf(format, tsv ? frame.name.c_str() : "", measure, megabytesPerSecond(ms),
                    timesZlib, memcpyMs / ms);
    }
};

void report(Frame& frame, int runs, bool tsv) {
    const Figures f = measure(frame, runs);
    if (!f.roundTrip)
        std::fprintf(stderr, "%s: the decoded pixels differ from the encoded ones\n",
                     frame.name.c_str());
    const double percent = 100.0 * double(f.pngBytes) / double(frame.bytes());
    if (tsv)
        std::printf("%s\tpng size, %% of the pixels\t%.1f\t\t\n", frame.name.c_str(), percent);
    else
        std::printf("%s %ux%u: PNG %.2f MB (%.1f %% of the pixels)\n", frame.name.c_str(), kWidth,
                    kHeight, f.pngBytes / 1e6, percent);
    const Printer out{tsv, frame};
    out.line("decode / zlib uncompress", f.decode, f.uncompress, f.memcpy);
    out.line("encode, all cores / zlib level 1", f.encodeAll, f.compress, f.memcpy);
    out.line("encode, one thread / zlib level 1", f.encodeOne, f.compress, f.memcpy);
    out.line("zlib uncompress (anchor)", f.uncompress, 0, f.memcpy);
    out.line("zlib compress2 level 1 (anchor)", f.compress, 0, f.memcpy);
    out.line("memcpy (anchor)", f.memcpy, 0, f.memcpy);
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 5;
    bool tsv = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tsv") == 0)
            tsv = true;
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    std::printf("%scompiler: %s, flags: %s, deflate: %s, threads: %u, best of %d runs\n",
                tsv ? "# " : "", LUMVEX_BENCH_COMPILER, LUMVEX_BENCH_FLAGS, LUMVEX_BENCH_DEFLATE,
                std::thread::hardware_concurrency(), runs);
    for (const bool alpha : {false, true}) {
        Frame shot = screenshot(alpha);
        report(shot, runs, tsv);
        Frame picture = photo(alpha);
        report(picture, runs, tsv);
    }
    return 0;
}
