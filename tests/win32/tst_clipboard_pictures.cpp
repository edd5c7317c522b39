// The picture formats that carry alpha on the Windows clipboard ("PNG", CF_DIBV5): read, made,
// refused when hostile, and offered by Copy through delayed rendering.
#include "picture/png/png_crc.h"
#include "platform/exceptions.h"
#include "platform/tapplication.h"
#include "platform/win32/clipboard_pictures.h"
#include "platform/win32/memory_budget.h"
#include "platform/win32/tbitmap.h"
#include "platform/win32/tclipboard.h"
#include "tests/shared/check.h"

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// True only if action throws Exception. Any other exception is swallowed and counts as false, as
// does no throw at all.
template <typename Exception> bool throws(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception&) {
        return true;
    } catch (...) {
    }
    return false;
}

// 5 by 3 pixels in every alpha from clear to opaque, each in a colour of its own.
DibPixels translucentPicture() {
    DibPixels pixels = DibPixels::make({5, 3, RasterFormat::Argb32});
    const Raster raster = pixels.raster();
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 5; ++x)
            reinterpret_cast<Argb*>(raster.row(y))[x] =
                argb(int(40 * x), int(80 * y), 200, int(x * 255 / 4));
    return pixels;
}

// Each pixel as it looks: two-colour pixels in their colour, opaque ones with alpha 255.
std::vector<Argb> pixelsOf(const DibPixels& pixels) {
    const Raster raster = pixels.raster();
    std::vector<Argb> colours;
    for (std::uint32_t y = 0; y < raster.shape.height; ++y) {
        const std::uint8_t* row = raster.row(y);
        for (std::uint32_t x = 0; x < raster.shape.width; ++x) {
            const Argb word = reinterpret_cast<const Argb*>(row)[x];
            // Each raster format is brought to one Argb a pixel, so pictures of different formats
            // can be compared word by word.
            switch (raster.shape.format) {
            case RasterFormat::Argb32:
                colours.push_back(word);
                break;
            case RasterFormat::Rgb32:
                // Rgb32's top byte is not alpha, so it is forced to 255.
                colours.push_back(word | 0xFF000000u);
                break;
            case RasterFormat::Mono:
                // Mono packs eight pixels a byte, most significant bit first. For x = 9 this reads
                // bit 6 of byte 1, and the bit picks one of the two monoColours.
                colours.push_back(raster.shape.monoColours[row[x / 8] >> (7 - x % 8) & 1]);
                break;
            }
        }
    }
    return colours;
}

std::vector<std::uint8_t> bytesOf(const OwnedGlobal& block) {
    auto* handle = static_cast<HGLOBAL>(block.get());
    const auto* data = static_cast<const std::uint8_t*>(GlobalLock(handle));
    // GlobalSize may exceed the size asked for when the block was allocated, so the copy can end
    // in extra bytes.
    std::vector<std::uint8_t> bytes(data, data + GlobalSize(handle));
    GlobalUnlock(handle);
    return bytes;
}

// A packed 32-bit DIB with a BITMAPV5HEADER of the picture's words, rows as `height` says.
std::vector<std::uint8_t> dibV5(const std::vector<Argb>& words, int width, int height,
                                DWORD compression, DWORD alphaMask) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = width;
    header.bV5Height = height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = compression;
    header.bV5RedMask = 0x00FF0000u;
    header.bV5GreenMask = 0x0000FF00u;
    header.bV5BlueMask = 0x000000FFu;
    header.bV5AlphaMask = alphaMask;
    // 32-bit rows need no padding, so the pixels take exactly four bytes per word.
    std::vector<std::uint8_t> dib(sizeof header + words.size() * 4);
    std::memcpy(dib.data(), &header, sizeof header);
    const int rows = height < 0 ? -height : height;
    for (int y = 0; y < rows; ++y)
        std::memcpy(dib.data() + sizeof header +
                        std::size_t(height < 0 ? y : rows - 1 - y) * width * 4,
                    words.data() + std::size_t(y) * width, std::size_t(width) * 4);
    return dib;
}

TEST_CASE("CF_DIBV5 with alpha is read as stored; other DIBs are left to CF_BITMAP") {
    const std::vector<Argb> words = pixelsOf(translucentPicture());
    // The same colour at alpha 0 everywhere. The row below expects it read as opaque with alpha
    // false, as if there were no alpha.
    const std::vector<Argb> clear(words.size(), 0x00102030u);
    const std::vector<Argb> opaque(words.size(), 0xFF102030u);
    const struct {
        const char* name;
        std::vector<std::uint8_t> dib;
        bool read;
        bool alpha;
        std::vector<Argb> pixels;
    } rows[] = {
        {"bottom-up, bit fields", dibV5(words, 5, 3, BI_BITFIELDS, 0xFF000000u), true, true, words},
        {"top-down, BI_RGB", dibV5(words, 5, -3, BI_RGB, 0xFF000000u), true, true, words},
        {"alpha all 0: opaque", dibV5(clear, 5, 3, BI_BITFIELDS, 0xFF000000u), true, false, opaque},
        {"no alpha mask", dibV5(words, 5, 3, BI_BITFIELDS, 0), false, false, {}},
    };
    forEachRow(rows, [](const auto& row) {
        const std::optional<DibPixels> pixels = pixelsFromDibV5(row.dib.data(), row.dib.size());
        CHECK_EQ(pixels.has_value(), row.read);
        if (!pixels)
            return;
        CHECK_EQ(pixels->alpha, row.alpha);
        CHECK_EQ(pixelsOf(*pixels), row.pixels);
    });
    const std::vector<std::uint8_t> cut = dibV5(words, 5, 3, BI_BITFIELDS, 0xFF000000u);
    // One byte short of the pixels must throw EInvalidGraphic rather than read past the block.
    CHECK_EQ(throws<EInvalidGraphic>([&] { pixelsFromDibV5(cut.data(), cut.size() - 1); }), true);
}

TEST_CASE("Copy's PNG and CF_DIBV5 come back as they were, alpha included") {
    DibPixels mono = DibPixels::make({13, 2, RasterFormat::Mono, {0xFF0000FFu, 0xFFFFFF00u}});
    // 0xA5 is bits 10100101, so every row holds both colours.
    std::memset(mono.bits, 0xA5, std::size_t(mono.raster().shape.bytes()));
    DibPixels opaque = DibPixels::make({3, 1, RasterFormat::Rgb32});
    // Twelve bytes are the three pixels, so each top byte is 0x40 and not 0xFF.
    std::memset(opaque.bits, 0x40, 12); // the top byte of opaque pixels is no alpha
    const struct {
        const char* name;
        DibPixels pixels;
    } rows[] = {{"translucent", translucentPicture()},
                {"two colours", std::move(mono)},
                {"opaque", std::move(opaque)}};
    forEachRow(rows, [](const auto& row) {
        const std::vector<std::uint8_t> png = bytesOf(pngBlock(row.pixels));
        const DibPixels fromPng = pixelsFromPng(png.data(), png.size());
        // The round trip through PNG must keep the raster format, not only the colours.
        CHECK_EQ(int(fromPng.raster().shape.format), int(row.pixels.raster().shape.format));
        CHECK_EQ(pixelsOf(fromPng), pixelsOf(row.pixels));
        const std::vector<std::uint8_t> dib = bytesOf(dibV5Block(row.pixels));
        const std::optional<DibPixels> fromDib = pixelsFromDibV5(dib.data(), dib.size());
        CHECK_EQ(fromDib.has_value(), true);
        CHECK_EQ(pixelsOf(*fromDib), pixelsOf(row.pixels));
    });
}

// A whole PNG whose IHDR claims 30000 by 30000 pixels, its CRC made to match.
std::vector<std::uint8_t> hugePng() {
    std::vector<std::uint8_t> png = bytesOf(pngBlock(translucentPicture()));
    // By the PNG standard: an 8-byte signature, IHDR's length and then its type at 12, its 13 data
    // bytes at 16 (width, then height at 20), and its CRC at 29.
    constexpr std::size_t kIhdrType = 12, kIhdrData = 16, kIhdrCrc = 29;
    for (std::size_t field : {kIhdrData, kIhdrData + 4}) {
        // Width and height are big-endian. Their top two bytes are already 0 for a 5 by 3 picture,
        // so only the low two change.
        png[field + 2] = 0x75; // 0x00007530 = 30000
        png[field + 3] = 0x30;
    }
    // The chunk CRC covers the type and the data, 4 + 13 bytes, and is stored big-endian.
    const std::uint32_t crc = pngChunkCrc(png.data() + kIhdrType, 4 + 13);
    for (int i = 0; i < 4; ++i)
        png[kIhdrCrc + i] = std::uint8_t(crc >> (24 - 8 * i));
    return png;
}

TEST_CASE("a hostile PNG is refused before anything is made") {
    // The probe reports 64 << 20 = 67,108,864 bytes, far below what 900,000,000 pixels would take.
    setMemoryProbe([] { return std::uint64_t(64) << 20; });
    const std::vector<std::uint8_t> huge = hugePng();
    // The process's GDI object count, taken before and after, shows that nothing was created
    // before the refusal.
    const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    CHECK_EQ(throws<EOutOfResources>([&] { pixelsFromPng(huge.data(), huge.size()); }), true);
    CHECK_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objectsBefore);
    // An empty function clears the probe for the checks and cases that follow.
    setMemoryProbe({});
    const std::vector<std::uint8_t> png = bytesOf(pngBlock(translucentPicture()));
    // The cuts keep just the signature, half the file, or all but the 12-byte IEND chunk and one
    // more CRC byte; each must throw EInvalidGraphic.
    for (std::size_t cut : {std::size_t(8), png.size() / 2, png.size() - 13})
        CHECK_EQ(throws<EInvalidGraphic>([&] { pixelsFromPng(png.data(), cut); }), true);
}

std::vector<std::uint8_t> clipboardBytes(unsigned format) {
    std::vector<std::uint8_t> bytes;
    // If the clipboard cannot be opened, for example while another program holds it, the caller
    // gets no bytes.
    if (!OpenClipboard(nullptr))
        return bytes;
    if (HANDLE data = GetClipboardData(format)) {
        const auto* locked = static_cast<const std::uint8_t*>(GlobalLock(data));
        bytes.assign(locked, locked + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

TEST_CASE("Copy offers the picture as it was at Copy, rendered when asked for") {
    TBitmap picture = bitmapOf(Win32Bitmap(translucentPicture()));
    const std::vector<Argb> copied = pixelsOf(win32Bitmap(picture)->dib());
    Clipboard()->Assign(&picture, {});
    // All three formats must be announced right after Assign, before any of them is asked for.
    for (unsigned format : {pngClipboardFormat(), unsigned(CF_DIBV5), unsigned(CF_BITMAP)})
        CHECK_EQ(IsClipboardFormatAvailable(format) != FALSE, true);
    // The picture changes after the copy. The renders read below must still match copied, taken
    // before Assign.
    std::memset(win32Bitmap(picture)->dib().bits, 0, 4); // a Replace after Copy
    const std::vector<std::uint8_t> png = clipboardBytes(pngClipboardFormat());
    CHECK_EQ(pixelsOf(pixelsFromPng(png.data(), png.size())), copied);
    const std::vector<std::uint8_t> dib = clipboardBytes(CF_DIBV5);
    const std::optional<DibPixels> fromDib = pixelsFromDibV5(dib.data(), dib.size());
    CHECK_EQ(fromDib.has_value() && pixelsOf(*fromDib) == copied, true);
    // A paste of its own copy: the reading thread's request is rendered by the waiting window.
    const TBitmap pasted = Clipboard()->GetBitmap();
    // The paste must also return the picture as it was when copied.
    CHECK_EQ(pixelsOf(win32Bitmap(pasted)->dib()), copied);
}

} // namespace

int main() {
    int argc = 0;
    // The application is built with argc 0 and no arguments.
    TApplication application(argc, nullptr); // Copy's offer is owned by its window
    // Every registered case runs in turn, and checksResult gives the exit code.
    for (const checks::Case& testCase : checks::cases())
        checks::runCase(testCase);
    return checksResult();
}
