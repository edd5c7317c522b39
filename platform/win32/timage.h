#pragma once

#include "core/form_definition.h"
#include "core/tcolor.h"
#include "picture/pixel_view.h"
#include "platform/tobject.h"
#include "platform/win32/tbitmap.h"
#include "platform/win32/win32_control.h"

// Shows a picture unscaled from its top-left corner and reports mouse positions as pixel
// positions in the picture. A press captures the mouse until the last button is released, so a
// drag that leaves the control keeps reporting moves, in the control's coordinates. Its window
// covers only the part of it in view, so a picture may be larger than a window can be.
// The picture holds nothing until it is first assigned or its canvas is first asked for.
class TImage : public TObject, public Win32Control {
public:
    TImage(TForm* owner, const ComponentDefinition& definition);

    // A press of any button; a double click raises it too, with ssDouble.
    TMouseEvent OnMouseDown;
    // Moves over the control, and anywhere while a button pressed on it is held.
    TMouseMoveEvent OnMouseMove;

    bool AutoSize() const { return autoSize_; }

    bool hasPicture() const { return !picture_.empty(); }
    // The picture's bitmap, or null while the picture holds nothing.
    const TBitmap* Picture() const { return hasPicture() ? &picture_ : nullptr; }
    // A picture change: the control sizes itself (with AutoSize) and repaints.
    void setPicture(TBitmap picture);

    // The canvas's pixels, for drawing on them directly. When there is no picture yet it first
    // becomes a white bitmap of the control's current size.
    PixelView canvasPixels();

    // The canvas's pixel at (x, y), read from the bitmap; CLR_INVALID outside it.
    TColor Pixels(int x, int y);

    // Every pixel of the canvas takes the colour, with no repaint.
    void fillCanvas(TColor color);

    // Tells the control that its canvas was drawn on: one repaint when the message loop runs.
    void Changed();

    // Paints the control now, without waiting for the message loop.
    void Refresh();

    // From the control's window procedure: a paint, a press (`keys` the buttons and keys
    // held), a move.
    void paint();
    void place(const Bounds& view) override;
    void mouseDown(TMouseButton button, unsigned keys, int x, int y, bool doubleClick);
    void mouseMove(unsigned keys, int x, int y);

private:
    TBitmap& canvas();

    bool autoSize_;
    TBitmap picture_;
    // The part of the control its window shows, in the control's coordinates, and where the
    // window is on the form's client area.
    Bounds shown_;
    Bounds window_{-1, -1, -1, -1}; // none yet: the first placement always moves it
};
