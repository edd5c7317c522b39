// Replacement scan speed on an 8K frame (7680x4320), measured side by side in one run:
// the word scan at 0 %, ~50 % scattered and 100 % matches, beside a pure read pass over the
// same buffer (std::count, the memory limit) and the literal per-pixel path (bounds-checked
// reads, a clock reading per pixel, a change notice per write).
#include "picture/canvas_grid.h"
#include "picture/image_replace.h"
#include "platform/tick_count.h"
#include "platform/timage.h"

#include <QApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 7680;
constexpr int kHeight = 4320;
constexpr QRgb kPicked = 0xFFFF0000; // red as RGB32 stores it
constexpr TColor kPickedColor = 0x0000FF;
constexpr TColor kReplacement = 0xFF0000; // blue

QImage frame(int matchPercent) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = static_cast<int>(random.bounded(100)) < matchPercent
                          ? kPicked
                          : 0xFF000000u | (random.generate() & 0x00FFFFFFu) | 1u;
    }
    return image;
}

// Best of `runs` timings in milliseconds; `prepare` runs untimed before each.
double bestMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// The literal path's grid: every write also tells the control, as a canvas write would.
class NotifyingGrid : public CanvasGrid {
public:
    NotifyingGrid(QImage& image, TImage& control)
        : CanvasGrid(image)
        , control_(control) {}
    void setPixel(int x, int y, TColor color) override {
        CanvasGrid::setPixel(x, y, color);
        control_.Changed();
    }

private:
    TImage& control_;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = 5;
    const TickSource clock = GetTickCount;
    const ProgressSink quiet = [](int) {};

    std::printf("replacement scan, %dx%d RGB32 (%.1f MiB), best of %d runs\n", kWidth, kHeight,
                kWidth * kHeight * 4 / 1048576.0, runs);
    struct Row {
        const char* name;
        int percent;
        double ms;
    };
    std::vector<Row> rows;

    for (int percent : {0, 50, 100}) {
        const QImage original = frame(percent);
        QImage work;
        rows.push_back(
            {"word scan", percent,
             bestMs(
                 runs, [&] { work = original.copy(); },
                 [&] { replaceColorInImage(work, kPickedColor, kReplacement, clock, quiet); })});
    }

    const QImage zero = frame(0);
    std::size_t sink = 0;
    const auto* words = reinterpret_cast<const std::uint32_t*>(zero.constBits());
    const double readMs = bestMs(
        runs, [] {},
        [&] {
            sink += static_cast<std::size_t>(
                std::count(words, words + std::size_t(kWidth) * kHeight, kPicked));
        });

    TImage control;
    double literalMs = 0;
    {
        const QImage original = frame(50);
        QImage work;
        literalMs = bestMs(
            2, [&] { work = original.copy(); },
            [&] {
                NotifyingGrid grid(work, control);
                replaceColorPerPixel(grid, kPickedColor, kReplacement, clock, quiet);
            });
    }

    std::printf("%-28s %10.2f ms\n", "read pass (std::count)", readMs);
    for (const Row& row : rows) {
        std::printf("%-18s %3d %% match %10.2f ms   %5.2fx the read pass\n", row.name, row.percent,
                    row.ms, row.ms / readMs);
    }
    std::printf("%-18s  50 %% match %10.2f ms\n", "literal per-pixel", literalMs);
    std::printf("word scan at 50 %% is %.1fx faster than the literal path\n",
                literalMs / rows[1].ms);
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
