#include "picture/qt_png.h"
#include "tests/picture/png/png_fixture.h"

#include <QTest>

#include <hwy/targets.h>

using namespace png_fixture;

namespace {

constexpr std::uint64_t kBudget = std::uint64_t(1) << 30;

// Layouts whose rows go through vectorised code: whole-pixel filters for 3 to 8 bytes a pixel,
// the conversions of 8-bit RGB, RGBA, grey and grey+alpha, and their way back.
QList<Layout> vectorisedLayouts() {
    return {{61, 23, Rgb, 8},        {61, 23, Rgba, 8}, {61, 23, Rgb, 16},     {61, 23, Rgba, 16},
            {61, 23, GreyAlpha, 16}, {61, 23, Grey, 8}, {61, 23, GreyAlpha, 8}};
}

QImage argbPixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The library picks its code for the processor it runs on; every variant it carries must give
// the same pictures and PNGs.
class TestSimdTargets : public QObject {
    Q_OBJECT
private slots:
    void everyTargetDecodesAndEncodesAlike_data();
    void everyTargetDecodesAndEncodesAlike();
    void cleanup() { hwy::SetSupportedTargetsForTest(0); }
};

void TestSimdTargets::everyTargetDecodesAndEncodesAlike_data() {
    QTest::addColumn<qint64>("target");
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets())
        QTest::newRow(hwy::TargetName(target)) << qint64(target);
}

void TestSimdTargets::everyTargetDecodesAndEncodesAlike() {
    QFETCH(qint64, target);
    hwy::SetSupportedTargetsForTest(target);
    for (const Layout& layout : vectorisedLayouts()) {
        const QByteArray file = png(layout, imageData(layout, kEachFilter));
        const Picture picture = readPng(file, kBudget);
        QCOMPARE(argbPixels(picture.pixels), argbPixels(QImage::fromData(file, "png")));
        const QByteArray copied = writePng(picture);
        QCOMPARE(readPng(copied, kBudget).pixels, picture.pixels);
    }
}

QTEST_APPLESS_MAIN(TestSimdTargets)
#include "tst_simd_targets.moc"
