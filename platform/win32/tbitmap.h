#pragma once

#include "picture/pixel_view.h"
#include "platform/win32/win32_handles.h"

// A working bitmap: a top-down DIB section, 32 bits a pixel in the display's format or one bit
// a pixel (two colours), with the palette that came with it from the clipboard, if any. It
// owns its handles; copies are deep.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap& other);
    TBitmap& operator=(TBitmap other);
    TBitmap(TBitmap&& other) noexcept;
    ~TBitmap();

    // A white bitmap of 32 bits a pixel. Throws EOutOfResources when it cannot be made.
    static TBitmap white(int width, int height);
    // A copy of a bitmap the system holds (a clipboard's), drawn through `palette` when given:
    // one bit a pixel when the source has one, else 32. Throws EInvalidGraphic when the source
    // cannot be read, EOutOfResources when the copy cannot be made.
    static TBitmap copyOf(HBITMAP__* source, HPALETTE__* palette);

    bool empty() const { return handle_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool twoColour() const { return bitsPerPixel_ == 1; }
    HPALETTE__* palette() const { return palette_; }

    // A device context with the bitmap selected, for drawing and reading pixels.
    HDC__* dc() const { return dc_; }
    PixelView pixels() const;

    // A device-dependent copy for the clipboard, and a copy of the palette; the caller owns
    // them until the clipboard takes them.
    HBITMAP__* clipboardBitmap() const;
    HPALETTE__* clipboardPalette() const;

    friend void swap(TBitmap& a, TBitmap& b) noexcept;

private:
    TBitmap(int width, int height, int bitsPerPixel, const unsigned* colours);

    HBITMAP__* handle_ = nullptr;
    HDC__* dc_ = nullptr;
    void* previous_ = nullptr;
    void* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 32;
    HPALETTE__* palette_ = nullptr;
};
