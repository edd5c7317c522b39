/*
 * Keeps pictures as top-down DIB sections whose bits the program reads and writes directly.
 * dibSection checks the memory budget and makes the section, DibPixels describes it to the PNG
 * codec, and Win32Bitmap selects it into a memory context of its own for drawing. readPixels
 * copies a system bitmap into new pixels through any palette given. copy, clipboardBitmap and
 * clipboardPalette make the separate pieces the clipboard takes. A two-colour picture stays one
 * bit a pixel throughout, its colours held both in the section's table and in monoColours.
 */
#include "platform/win32/tbitmap.h"

#include "picture/palette_colours.h"
#include "platform/exceptions.h"
#include "platform/win32/memory_budget.h"

#include <windows.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Black, then white: the table a one-bit section starts with, before readPixels or setColourTable
// replaces it.
constexpr RGBQUAD kMonoColours[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};

// A header and a two-entry colour table laid out as one BITMAPINFO; a 32-bit section leaves the
// table unused.
struct BitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

BitmapInfo topDownInfo(int width, int height, int bitsPerPixel) {
    BitmapInfo info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    // A negative height makes the rows run top-down, so row 0 starts at bits and the stride is
    // positive.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    // Two table entries for one bit a pixel; zero for 32 bits, which has no table.
    info.header.biClrUsed = bitsPerPixel == 1 ? 2 : 0;
    info.colours[0] = kMonoColours[0];
    info.colours[1] = kMonoColours[1];
    return info;
}

std::uint64_t strideOf(int width, int bitsPerPixel) {
    // Rows are padded to whole 32-bit words. Width 10 at 1 bit gives (10+31)/32*4 = 4 bytes; at 32
    // bits it gives (320+31)/32*4 = 40. The 64-bit arithmetic keeps wide pictures from
    // overflowing.
    return (std::uint64_t(width) * std::uint64_t(bitsPerPixel) + 31) / 32 * 4;
}

DibPixels dibSection(int width, int height, int bitsPerPixel) {
    // The budget is asked first, so a picture too large is refused before CreateDIBSection
    // allocates anything.
    requireMemoryFor(strideOf(width, bitsPerPixel) * std::uint64_t(height));
    BitmapInfo info = topDownInfo(width, height, bitsPerPixel);
    DibPixels pixels;
    pixels.section = OwnedBitmap(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                                  DIB_RGB_COLORS, &pixels.bits, nullptr, 0));
    if (!pixels.section)
        throw EOutOfResources();
    pixels.width = width;
    pixels.height = height;
    pixels.bitsPerPixel = bitsPerPixel;
    return pixels;
}

std::vector<PALETTEENTRY> entriesOf(HPALETTE palette) {
    // Called with no buffer, GetPaletteEntries returns the entry count, which sizes the vector
    // before the entries are read.
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    if (!entries.empty())
        GetPaletteEntries(palette, 0, UINT(entries.size()), entries.data());
    return entries;
}

// Null for no entries.
OwnedPalette paletteOf(const std::vector<PALETTEENTRY>& entries) {
    if (entries.empty())
        return {};
    // The buffer is sized so that palPalEntry can hold every entry after the header.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    // 0x300 is the version LOGPALETTE requires.
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), logical->palPalEntry);
    OwnedPalette palette(CreatePalette(logical));
    if (!palette)
        throw EOutOfResources();
    return palette;
}

RGBQUAD quadOf(Argb colour) {
    // RGBQUAD's order is blue, green, red; the reserved byte stays zero.
    return {BYTE(blueOf(colour)), BYTE(greenOf(colour)), BYTE(redOf(colour)), 0};
}

Argb argbOf(const RGBQUAD& quad) {
    return argb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
}

TColor colourOf(const RGBQUAD& quad) {
    return rgbColour(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
}

// The palette selected into a device context, for the time of a read through it.
class PaletteSelection {
public:
    // The palette is selected as a background palette and realized, so colour reads map through
    // it; the palette it displaced is put back on destruction.
    PaletteSelection(HDC dc, HPALETTE palette)
        : dc_(dc)
        , previous_(palette ? SelectPalette(dc, palette, FALSE) : nullptr) {
        if (palette)
            RealizePalette(dc);
    }
    ~PaletteSelection() {
        if (previous_)
            SelectPalette(dc_, previous_, FALSE);
    }
    PaletteSelection(const PaletteSelection&) = delete;
    PaletteSelection& operator=(const PaletteSelection&) = delete;

private:
    HDC dc_;
    HPALETTE previous_;
};

// Before the pixels have a device context of their own.
void setColourTable(DibPixels& pixels, const std::array<Argb, 2>& colours) {
    const RGBQUAD quads[2] = {quadOf(colours[0]), quadOf(colours[1])};
    // A short-lived context holds the section only while its table is set; monoColours mirrors the
    // table so that raster() can report it without reading the section.
    MemoryDC table(pixels.section.get());
    if (!SetDIBColorTable(table.get(), 0, 2, quads))
        throw EOutOfResources();
    pixels.monoColours = colours;
}

} // namespace

DibPixels DibPixels::make(const RasterShape& shape) {
    const bool mono = shape.format == RasterFormat::Mono;
    // A Mono shape gets one bit a pixel, and Rgb32 and Argb32 both get 32; only `alpha` tells the
    // last two apart.
    DibPixels pixels = dibSection(int(shape.width), int(shape.height), mono ? 1 : 32);
    pixels.alpha = shape.format == RasterFormat::Argb32;
    if (mono)
        setColourTable(pixels, shape.monoColours);
    return pixels;
}

Raster DibPixels::raster() const {
    // GdiFlush completes any GDI drawing still batched, so the bits described are current.
    GdiFlush();
    Raster raster;
    raster.shape.width = std::uint32_t(width);
    raster.shape.height = std::uint32_t(height);
    raster.shape.format = bitsPerPixel == 1 ? RasterFormat::Mono
                          : alpha           ? RasterFormat::Argb32
                                            : RasterFormat::Rgb32;
    raster.shape.monoColours = monoColours;
    raster.bits = static_cast<std::uint8_t*>(bits);
    // The stride matches dibSection's padding, so the codec steps row by row through the same
    // layout.
    raster.stride = std::ptrdiff_t(strideOf(width, bitsPerPixel));
    return raster;
}

std::vector<Argb> DibPixels::paletteColours() const {
    std::vector<Argb> colours;
    // Without a palette the result is empty, not a list of default colours.
    if (palette)
        for (const PALETTEENTRY& entry : entriesOf(palette.get()))
            colours.push_back(argb(entry.peRed, entry.peGreen, entry.peBlue));
    return colours;
}

void DibPixels::setPaletteColours(const std::vector<Argb>& colours) {
    std::vector<PALETTEENTRY> entries;
    for (Argb colour : colours)
        entries.push_back({BYTE(redOf(colour)), BYTE(greenOf(colour)), BYTE(blueOf(colour)), 0});
    // An empty list gives a null palette, which replaces any palette held before.
    palette = paletteOf(entries);
}

Win32Bitmap::Win32Bitmap(DibPixels pixels)
    : pixels_(std::move(pixels))
    , dc_(pixels_.section.get()) {}

// The old section leaves its device context before it is deleted: a bitmap still selected
// into one cannot be.
Win32Bitmap& Win32Bitmap::operator=(Win32Bitmap&& other) noexcept {
    dc_ = MemoryDC();
    pixels_ = std::move(other.pixels_);
    dc_ = std::move(other.dc_);
    return *this;
}

Win32Bitmap Win32Bitmap::white(int width, int height) {
    Win32Bitmap bitmap(dibSection(width, height, 32));
    // WHITENESS fills with white whatever brush the context holds.
    if (!PatBlt(bitmap.dc(), 0, 0, width, height, WHITENESS))
        throw EOutOfResources();
    return bitmap;
}

DibPixels Win32Bitmap::readPixels(HBITMAP source, HPALETTE palette) {
    BITMAP described{};
    // A null, unreadable or empty source is refused as an invalid graphic before any memory is
    // asked for.
    if (!source || !GetObjectW(source, sizeof described, &described) || described.bmWidth <= 0 ||
        described.bmHeight <= 0)
        throw EInvalidGraphic();
    // Only a single-plane one-bit source stays one bit; every other source is read as 32 bits.
    const bool twoColour = described.bmBitsPixel == 1 && described.bmPlanes == 1;
    DibPixels pixels = dibSection(described.bmWidth, described.bmHeight, twoColour ? 1 : 32);
    BitmapInfo info = topDownInfo(pixels.width, pixels.height, pixels.bitsPerPixel);
    {
        // The pixels as the display shows them, through the palette that came with them.
        MemoryDC reader(nullptr);
        // GetDIBits converts into the format in `info`, and the palette selected here decides
        // which colours a paletted source's indices become.
        PaletteSelection selected(reader.get(), palette);
        // Copying fewer rows than the height counts as a failure.
        if (GetDIBits(reader.get(), source, 0, UINT(pixels.height), pixels.bits,
                      reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != pixels.height)
            throw EInvalidGraphic();
    }
    if (twoColour)
        setColourTable(pixels, {argbOf(info.colours[0]), argbOf(info.colours[1])});
    if (palette)
        pixels.palette = paletteOf(entriesOf(palette));
    return pixels;
}

PixelView Win32Bitmap::pixels() const {
    GdiFlush();
    PixelView view;
    view.bits = static_cast<std::uint8_t*>(pixels_.bits);
    view.width = pixels_.width;
    view.height = pixels_.height;
    view.stride = static_cast<std::ptrdiff_t>(strideOf(pixels_.width, pixels_.bitsPerPixel));
    if (twoColour()) {
        RGBQUAD quads[2] = {};
        // The two colours are read from the section's table through its context.
        GetDIBColorTable(dc(), 0, 2, quads);
        view.format = PixelView::kTwoColour;
        view.colours[0] = colourOf(quads[0]);
        view.colours[1] = colourOf(quads[1]);
    }
    return view;
}

OwnedBitmap Win32Bitmap::clipboardBitmap() const {
    OwnedBitmap placed;
    if (twoColour()) {
        // A one-bit picture goes out as a monochrome bitmap, and any other as a screen-compatible
        // one.
        placed = OwnedBitmap(CreateBitmap(width(), height(), 1, 1, nullptr));
    } else {
        ScreenDC screen;
        placed = OwnedBitmap(CreateCompatibleBitmap(screen.get(), width(), height()));
    }
    if (!placed)
        throw EOutOfResources();
    MemoryDC writer(placed.get());
    // Drawing from the section's context converts its pixels into the new bitmap's format.
    if (!BitBlt(writer.get(), 0, 0, width(), height(), dc(), 0, 0, SRCCOPY))
        throw EOutOfResources();
    return placed;
}

DibPixels Win32Bitmap::copy() const {
    const Raster from = pixels_.raster();
    DibPixels copied = DibPixels::make(from.shape);
    // make built the copy from the same shape, so the bytes that shape reports are copied in one
    // step, row padding included.
    std::memcpy(copied.bits, from.bits, std::size_t(from.shape.bytes()));
    if (pixels_.palette)
        copied.palette = paletteOf(entriesOf(pixels_.palette.get()));
    return copied;
}

OwnedPalette Win32Bitmap::clipboardPalette() const {
    if (!pixels_.palette)
        return {};
    std::vector<TColor> previous;
    for (const PALETTEENTRY& entry : entriesOf(pixels_.palette.get()))
        previous.push_back(rgbColour(entry.peRed, entry.peGreen, entry.peBlue));
    // paletteShown compares the old entries with the pixels as they are now; with no result, no
    // palette is offered.
    const auto shown = paletteShown(previous, pixels());
    if (!shown)
        return {};
    std::vector<PALETTEENTRY> entries;
    for (TColor colour : *shown)
        entries.push_back({BYTE(redOf(colour)), BYTE(greenOf(colour)), BYTE(blueOf(colour)), 0});
    return paletteOf(entries);
}
