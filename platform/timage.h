#pragma once

#include "core/form_definition.h"
#include "core/tcolor.h"
#include "picture/pixel_view.h"
#include "platform/tbitmap.h"
#include "platform/tobject.h"

#include <memory>

class TForm;

// Shows a picture unscaled from its top-left corner, one picture pixel per device pixel, and
// reports mouse positions as pixel positions in the picture. A press captures the mouse until
// the last button is released, so a drag that leaves the control keeps reporting moves, in the
// control's coordinates. The picture holds nothing until it is first assigned or its canvas is
// first asked for.
class TImage : public TObject {
public:
    // The back end's control. It raises the events below on the image it belongs to.
    class Native {
    public:
        virtual ~Native() = default;
        virtual bool autoSize() const = 0;
        virtual const TBitmap& picture() const = 0;
        virtual void setPicture(TBitmap picture) = 0;
        virtual PixelView canvasPixels() = 0;
        virtual TColor pixel(int x, int y) = 0;
        virtual void fillCanvas(TColor colour) = 0;
        virtual void changed() = 0;
        virtual void refresh() = 0;
    };

    TImage(TForm* owner, const ComponentDefinition& definition);
    ~TImage() override;

    // A press of any button; a double click raises it too, with ssDouble.
    TMouseEvent OnMouseDown;
    // Moves over the control, and anywhere while a button pressed on it is held.
    TMouseMoveEvent OnMouseMove;

    // With AutoSize, every picture change of at least 1x1 gives the control the picture's size;
    // the top-left corner stays.
    bool AutoSize() const { return native_->autoSize(); }

    bool hasPicture() const { return !native_->picture().Empty(); }
    // The picture's bitmap, or null while the picture holds nothing.
    const TBitmap* Picture() const { return hasPicture() ? &native_->picture() : nullptr; }
    // A picture change: the control sizes itself (with AutoSize) and repaints.
    void setPicture(TBitmap picture) { native_->setPicture(std::move(picture)); }

    // The canvas's pixels, for drawing on them directly. When there is no picture yet it first
    // becomes a white bitmap of the control's current size.
    PixelView canvasPixels() { return native_->canvasPixels(); }

    // The canvas's pixel at (x, y); CLR_INVALID outside the bitmap.
    TColor Pixels(int x, int y) { return native_->pixel(x, y); }

    // Every pixel of the canvas takes the colour, with no repaint.
    void fillCanvas(TColor colour) { native_->fillCanvas(colour); }

    // Tells the control that its canvas was drawn on: one repaint when the event loop runs.
    void Changed() { native_->changed(); }

    // Paints the control now, without waiting for the event loop.
    void Refresh() { native_->refresh(); }

    Native& native() const { return *native_; }

private:
    static std::unique_ptr<Native> makeNative(TImage& image, TForm& owner,
                                              const ComponentDefinition& definition);

    std::unique_ptr<Native> native_;
};
