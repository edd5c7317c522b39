// Replacement scan speed on an 8K frame (7680x4320 RGB32): the scan at 0 %, ~50 % scattered
// and 100 % matches, each run timed back to back with a read pass over the same buffer
// (std::count, the anchor), and a pixel-by-pixel loop through QImage::pixel and setPixel.
// Prints the compiler, its flags and the CPU, since the ratios depend on all three.
#include "bench/best_of.h"
#include "picture/colour_conversion.h"
#include "picture/qimage_pixel_view.h"
#include "picture/recolour.h"

#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 7680;
constexpr int kHeight = 4320;
constexpr TColor kPicked = rgbColour(255, 0, 0);
constexpr TColor kReplacement = rgbColour(0, 0, 255);
constexpr QRgb kPickedPixel = toQRgb(kPicked);

QImage frame(int matchPercent) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = static_cast<int>(random.bounded(100)) < matchPercent
                          ? kPickedPixel
                          : 0xFF000000u | (random.generate() & 0x00FFFFFFu) | 1u;
    }
    return image;
}

std::string cpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    return "unknown";
}

void pixelByPixel(QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kPickedPixel)
                image.setPixel(x, y, toQRgb(kReplacement));
}

// A read pass over the picture (std::count: the memory's own limit), the anchor.
double readPassMs(const QImage& image, std::size_t& sink) {
    const auto* words = reinterpret_cast<const QRgb*>(image.constBits());
    return bestMs(1, [&] {
        sink += std::size_t(std::count(words, words + std::size_t(kWidth) * kHeight, kPickedPixel));
    });
}

// Each run times the scan of a copy of the picture and a read pass over the same copy back to
// back, in alternating order, so that both see the same load of a shared machine; the median of the
// ratios moves least with that load.
void reportScan(int percent, int runs, std::size_t& sink) {
    const TickSource clock = [] { return 0u; };
    const ProgressSink quiet = [](int) {};
    const QImage original = frame(percent);
    QImage work = original.copy(); // one buffer for every run: the memory stays mapped
    const PixelView view = pixelViewOf(work);
    std::vector<double> ratios, scans, reads;
    for (int run = 0; run < runs; ++run) {
        std::memcpy(work.bits(), original.constBits(), std::size_t(original.sizeInBytes()));
        const auto scan = [&] {
            return bestMs(1, [&] { recolour(view, kPicked, kReplacement, clock, quiet); });
        };
        const double readFirst = run % 2 == 0 ? readPassMs(work, sink) : 0;
        scans.push_back(scan());
        reads.push_back(run % 2 == 0 ? readFirst : readPassMs(work, sink));
        ratios.push_back(scans.back() / reads.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("scan at %3d %% match %9.2f ms, read pass %6.2f ms (best)   %5.2fx the read pass"
                " (median; %.2f-%.2f)\n",
                percent, *std::min_element(scans.begin(), scans.end()),
                *std::min_element(reads.begin(), reads.end()), ratios[ratios.size() / 2],
                ratios.front(), ratios.back());
}

void reportPixelByPixel(std::size_t& sink) {
    QImage work = frame(50);
    const double readMs = readPassMs(work, sink);
    const double slowMs = bestMs(1, [&] { pixelByPixel(work); });
    std::printf(
        "pixel by pixel at 50 %% match %9.2f ms, read pass %6.2f ms   %5.2fx the read pass\n",
        slowMs, readMs, slowMs / readMs);
}

} // namespace

int main() {
    const int runs = 9;
    std::printf("compiler: %s, flags: %s\ncpu: %s\n", LUMVEX_BENCH_COMPILER, LUMVEX_BENCH_FLAGS,
                cpuModel().c_str());
    std::printf("replacement scan, %dx%d RGB32 (%.1f MiB), %d runs\n", kWidth, kHeight,
                kWidth * kHeight * 4 / 1048576.0, runs);
    std::size_t sink = 0;
    for (int percent : {0, 50, 100})
        reportScan(percent, runs, sink);
    reportPixelByPixel(sink);
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
