// Fuzzes the path from clipboard bytes to the working image and on through a sample, a
// replacement and a copy. The first byte picks the offered format; the rest is the data.
#include "picture/clipboard_image.h"
#include "picture/colour_conversion.h"
#include "picture/picture_errors.h"
#include "picture/qimage_pixel_view.h"
#include "picture/recolour.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    return 0;
}

namespace {

// Pictures up to 4096x4096 are decoded; larger ones take the refusal path, which keeps the
// fuzzer fast.
constexpr std::uint64_t kBudget = std::uint64_t(4096) * 4096 * 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const QStringList& formats = readableImageFormats();
    const QString format = formats[data[0] % formats.size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        Picture bitmap = decodeClipboardImage(bytes, format, kBudget);
        QImage& pixels = bitmap.pixels;
        const TColor picked = toTColor(pixels.pixel(pixels.width() / 2, pixels.height() / 2));
        recolour(
            pixelViewOf(pixels), picked, rgbColour(255, 0, 255), [] { return 0u; }, [](int) {});
        encodeClipboardImage(bitmap);
    } catch (const UnreadablePicture&) {
        // Refusing bad data is the expected outcome.
    } catch (const PictureTooLarge&) {
        // So is refusing a picture larger than memory allows.
    }
    return 0;
}
