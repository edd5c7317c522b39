// Replacement scan speed on an 8K frame (7680x4320 RGB32), measured side by side in one run:
// the scan at 0 %, ~50 % scattered and 100 % matches, beside a read pass over the same buffer
// (std::count: the memory's own limit) and a pixel-by-pixel loop through QImage::pixel and
// setPixel. Prints the compiler, its flags and the CPU, since the ratios depend on all three.
#include "bench/best_of.h"
#include "picture/color_conversion.h"
#include "picture/recolour.h"

#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 7680;
constexpr int kHeight = 4320;
constexpr TColor kPicked = rgbColor(255, 0, 0);
constexpr TColor kReplacement = rgbColor(0, 0, 255);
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

} // namespace

int main() {
    const int runs = 5;
    const TickSource clock = [] { return 0u; };
    const ProgressSink quiet = [](int) {};
    std::printf("compiler: %s, flags: %s\ncpu: %s\n", LUMVEX_BENCH_COMPILER, LUMVEX_BENCH_FLAGS,
                cpuModel().c_str());
    std::printf("replacement scan, %dx%d RGB32 (%.1f MiB), best of %d runs\n", kWidth, kHeight,
                kWidth * kHeight * 4 / 1048576.0, runs);

    const QImage none = frame(0);
    std::size_t sink = 0;
    const auto* words = reinterpret_cast<const QRgb*>(none.constBits());
    const double readMs = bestMs(runs, [&] {
        sink += std::size_t(std::count(words, words + std::size_t(kWidth) * kHeight, kPickedPixel));
    });
    std::printf("%-32s %9.2f ms   (the anchor)\n", "read pass (std::count)", readMs);

    for (int percent : {0, 50, 100}) {
        const QImage original = frame(percent);
        QImage work;
        const double ms = bestMs(
            runs, [&] { recolour(work, kPicked, kReplacement, clock, quiet); },
            [&] { work = original.copy(); });
        std::printf("scan at %3d %% match %20.2f ms   %5.2fx the read pass\n", percent, ms,
                    ms / readMs);
    }
    const QImage half = frame(50);
    QImage work;
    const double slowMs = bestMs(
        2, [&] { pixelByPixel(work); }, [&] { work = half.copy(); });
    std::printf("%-32s %9.2f ms   %5.2fx the read pass\n", "pixel by pixel at 50 % match", slowMs,
                slowMs / readMs);
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
