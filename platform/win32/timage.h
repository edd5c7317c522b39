#pragma once

#include "core/form_definition.h"
#include "platform/timage.h"
#include "platform/win32/tbitmap.h"
#include "platform/win32/win32_control.h"

// The image control over Win32. Its window covers only the part of it in view, so a picture
// may be larger than a window can be.
class Win32Image : public TImage::Native, public Win32Control {
public:
    Win32Image(TImage& image, Win32Form& owner, const ComponentDefinition& definition);

    bool autoSize() const override { return autoSize_; }
    const TBitmap& picture() const override { return picture_; }
    void setPicture(TBitmap picture) override;
    PixelView canvasPixels() override;
    // Read from the bitmap.
    TColor pixel(int x, int y) override;
    void fillCanvas(TColor colour) override;
    void changed() override;
    void refresh() override;

    // From the control's window procedure: a paint, a press (`keys` the buttons and keys
    // held), a move.
    void paint();
    void place(const Bounds& view) override;
    // A picture shown at its size keeps it: one picture pixel per screen pixel at any scale.
    void scaleTo(const Bounds& scaled) override;
    void mouseDown(TMouseButton button, unsigned keys, int x, int y, bool doubleClick);
    void mouseMove(unsigned keys, int x, int y);

private:
    Win32Bitmap& canvas();
    const Win32Bitmap* shownBitmap() const { return win32Bitmap(picture_); }

    TImage& image_;
    bool autoSize_;
    TBitmap picture_;
    // The part of the control its window shows, in the control's coordinates, and where the
    // window is on the form's client area.
    Bounds shown_;
    Bounds window_{-1, -1, -1, -1}; // none yet: the first placement always moves it
};
