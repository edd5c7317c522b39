#pragma once

#include "picture/pixel_view.h"
#include "picture/png/png_raster.h"
#include "platform/tbitmap.h"
#include "platform/win32/owned_handles.h"

#include <array>
#include <vector>

// Pixels in a top-down DIB section of the program's own, 32 bits a pixel in the display's
// format or one bit a pixel (two colours), with the palette that came with them, if any. With
// `alpha`, the top byte of each 32-bit pixel is its alpha as pasted (not premultiplied); the
// window draws the colours as stored, as on every back end. A thread that reads the clipboard
// makes them; only a Win32Bitmap gives them a device context.
struct DibPixels {
    OwnedBitmap section;
    void* bits = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    bool alpha = false;
    std::array<Argb, 2> monoColours{0xFF000000u, 0xFFFFFFFFu}; // the colour table, one bit a pixel
    OwnedPalette palette;

    // New pixels of that shape, their content undefined; a Mono shape takes its two colours.
    // Throws EOutOfResources when they would not fit in the memory available (checked before
    // anything is allocated) or cannot be made. Callable on any thread.
    static DibPixels make(const RasterShape& shape);
    // The pixels as the PNG codec reads and writes them.
    Raster raster() const;
    // The palette's colours, opaque; none without a palette.
    std::vector<Argb> paletteColours() const;
    // A palette of these colours, their alpha dropped; none for no colours. Throws
    // EOutOfResources when it cannot be made.
    void setPaletteColours(const std::vector<Argb>& colours);
};

// A bitmap over Win32: DIB pixels selected into a device context of their own, for drawing and
// reading pixels. It owns its handles.
class Win32Bitmap : public TBitmap::Native {
public:
    Win32Bitmap() = default;
    // Throws EOutOfResources when the device context cannot be made.
    explicit Win32Bitmap(DibPixels pixels);
    Win32Bitmap(Win32Bitmap&& other) noexcept = default;
    Win32Bitmap& operator=(Win32Bitmap&& other) noexcept;

    // A white bitmap of 32 bits a pixel. Throws EOutOfResources when it cannot be made.
    static Win32Bitmap white(int width, int height);
    // A copy of a bitmap the system holds (a clipboard's), drawn through `palette` when given:
    // one bit a pixel when the source has one, else 32. Callable on any thread. Throws
    // EInvalidGraphic when the source cannot be read, EOutOfResources when the copy would not
    // fit in the memory available (checked before anything is allocated) or cannot be made.
    static DibPixels readPixels(HBITMAP__* source, HPALETTE__* palette);

    bool empty() const { return !pixels_.section; }
    int width() const override { return pixels_.width; }
    int height() const override { return pixels_.height; }
    bool twoColour() const { return pixels_.bitsPerPixel == 1; }
    const DibPixels& dib() const { return pixels_; }

    HDC__* dc() const { return dc_.get(); }
    PixelView pixels() const;

    // A device-dependent copy for the clipboard, drawn from the bitmap. Throws EOutOfResources
    // when it cannot be made or drawn.
    OwnedBitmap clipboardBitmap() const;
    // An independent copy of the pixels and palette, for a clipboard that renders later. Throws
    // EOutOfResources when it cannot be made.
    DibPixels copy() const;
    // A palette for the clipboard, when the bitmap came with one: the colours the bitmap shows
    // now (recolouring may have changed them); none once they no longer fit in a palette.
    // Throws EOutOfResources when it cannot be made.
    OwnedPalette clipboardPalette() const;

private:
    DibPixels pixels_;
    MemoryDC dc_;
};

inline TBitmap bitmapOf(Win32Bitmap pixels) {
    return TBitmap(std::make_unique<Win32Bitmap>(std::move(pixels)));
}

// The pixels a bitmap holds; null when it holds nothing.
inline Win32Bitmap* win32Bitmap(const TBitmap& bitmap) {
    return static_cast<Win32Bitmap*>(bitmap.native());
}
