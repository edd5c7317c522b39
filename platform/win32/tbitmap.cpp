#include "platform/win32/tbitmap.h"

#include "platform/exceptions.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace {

constexpr unsigned kMonoColours[2] = {0x000000, 0xFFFFFF};

struct BitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

BitmapInfo topDownInfo(int width, int height, int bitsPerPixel) {
    BitmapInfo info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = bitsPerPixel == 1 ? 2 : 0;
    return info;
}

HPALETTE copyOfPalette(HPALETTE palette) {
    if (!palette)
        return nullptr;
    const UINT count = GetPaletteEntries(palette, 0, 0, nullptr);
    if (count == 0)
        return nullptr;
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(count);
    GetPaletteEntries(palette, 0, count, logical->palPalEntry);
    return CreatePalette(logical);
}

TColor colourOf(const RGBQUAD& quad) {
    return rgbColour(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
}

} // namespace

TBitmap::TBitmap(int width, int height, int bitsPerPixel, const unsigned* colours)
    : width_(width)
    , height_(height)
    , bitsPerPixel_(bitsPerPixel) {
    BitmapInfo info = topDownInfo(width, height, bitsPerPixel);
    if (colours)
        for (int i = 0; i < 2; ++i)
            info.colours[i] = {static_cast<BYTE>(colours[i] >> 16),
                               static_cast<BYTE>(colours[i] >> 8), static_cast<BYTE>(colours[i]),
                               0};
    handle_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                               &bits_, nullptr, 0);
    if (!handle_)
        throw EOutOfResources();
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, handle_);
}

TBitmap::TBitmap(const TBitmap& other) {
    if (other.empty())
        return;
    RGBQUAD quads[2] = {};
    unsigned colours[2] = {};
    if (other.twoColour()) {
        GetDIBColorTable(other.dc_, 0, 2, quads);
        for (int i = 0; i < 2; ++i)
            colours[i] = unsigned(quads[i].rgbRed) << 16 | unsigned(quads[i].rgbGreen) << 8 |
                         quads[i].rgbBlue;
    }
    TBitmap copy(other.width_, other.height_, other.bitsPerPixel_,
                 other.twoColour() ? colours : nullptr);
    BitBlt(copy.dc_, 0, 0, other.width_, other.height_, other.dc_, 0, 0, SRCCOPY);
    copy.palette_ = copyOfPalette(other.palette_);
    swap(*this, copy);
}

TBitmap& TBitmap::operator=(TBitmap other) {
    swap(*this, other);
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept {
    swap(*this, other);
}

TBitmap::~TBitmap() {
    if (dc_) {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (handle_)
        DeleteObject(handle_);
    if (palette_)
        DeleteObject(palette_);
}

void swap(TBitmap& a, TBitmap& b) noexcept {
    std::swap(a.handle_, b.handle_);
    std::swap(a.dc_, b.dc_);
    std::swap(a.previous_, b.previous_);
    std::swap(a.bits_, b.bits_);
    std::swap(a.width_, b.width_);
    std::swap(a.height_, b.height_);
    std::swap(a.bitsPerPixel_, b.bitsPerPixel_);
    std::swap(a.palette_, b.palette_);
}

TBitmap TBitmap::white(int width, int height) {
    TBitmap bitmap(width, height, 32, nullptr);
    PatBlt(bitmap.dc_, 0, 0, width, height, WHITENESS);
    return bitmap;
}

TBitmap TBitmap::copyOf(HBITMAP source, HPALETTE palette) {
    BITMAP described{};
    if (!source || !GetObjectW(source, sizeof described, &described) || described.bmWidth <= 0 ||
        described.bmHeight <= 0)
        throw EInvalidGraphic();
    const bool twoColour = described.bmBitsPixel == 1 && described.bmPlanes == 1;
    TBitmap copy(described.bmWidth, described.bmHeight, twoColour ? 1 : 32,
                 twoColour ? kMonoColours : nullptr);
    // The pixels as the display shows them, through the palette that came with them.
    HDC reader = CreateCompatibleDC(nullptr);
    HPALETTE previousPalette = palette ? SelectPalette(reader, palette, FALSE) : nullptr;
    if (palette)
        RealizePalette(reader);
    BitmapInfo info = topDownInfo(copy.width_, copy.height_, copy.bitsPerPixel_);
    const int rows = GetDIBits(reader, source, 0, static_cast<UINT>(copy.height_), copy.bits_,
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    if (palette)
        SelectPalette(reader, previousPalette, FALSE);
    DeleteDC(reader);
    if (rows != copy.height_)
        throw EInvalidGraphic();
    if (twoColour)
        SetDIBColorTable(copy.dc_, 0, 2, info.colours);
    copy.palette_ = copyOfPalette(palette);
    return copy;
}

PixelView TBitmap::pixels() const {
    GdiFlush();
    PixelView view;
    view.bits = static_cast<std::uint8_t*>(bits_);
    view.width = width_;
    view.height = height_;
    view.stride = ((static_cast<std::ptrdiff_t>(width_) * bitsPerPixel_ + 31) / 32) * 4;
    if (twoColour()) {
        RGBQUAD quads[2] = {};
        GetDIBColorTable(dc_, 0, 2, quads);
        view.format = PixelView::kTwoColour;
        view.colours[0] = colourOf(quads[0]);
        view.colours[1] = colourOf(quads[1]);
    }
    return view;
}

HBITMAP TBitmap::clipboardBitmap() const {
    HDC screen = GetDC(nullptr);
    HBITMAP placed = twoColour() ? CreateBitmap(width_, height_, 1, 1, nullptr)
                                 : CreateCompatibleBitmap(screen, width_, height_);
    ReleaseDC(nullptr, screen);
    if (!placed)
        throw EOutOfResources();
    HDC writer = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(writer, placed);
    BitBlt(writer, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
    SelectObject(writer, previous);
    DeleteDC(writer);
    return placed;
}

HPALETTE TBitmap::clipboardPalette() const {
    return copyOfPalette(palette_);
}
