#pragma once

#include "core/form_definition.h"
#include "core/tcolor.h"
#include "picture/pixel_view.h"
#include "platform/qt/tbitmap.h"
#include "platform/tobject.h"

#include <QImage>
#include <QWidget>

#include <optional>

class TForm;

// Shows a picture unscaled from its top-left corner, one image pixel per device pixel, and
// reports mouse positions as pixel positions in the picture.
// The picture holds nothing until it is first assigned or its canvas is first asked for.
class TImage : public QWidget, public TObject {
    Q_OBJECT
public:
    TImage(TForm* owner, const ComponentDefinition& definition);

    // A press of any button; a double click raises it too, with ssDouble.
    TMouseEvent OnMouseDown;
    // Moves over the control, and anywhere while a button pressed on it is held.
    TMouseMoveEvent OnMouseMove;

    // With AutoSize, every picture change of at least 1x1 gives the control the picture's size;
    // the top-left corner stays.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }

    bool hasPicture() const { return picture_.has_value(); }
    // The picture's bitmap, or null while the picture holds nothing.
    const TBitmap* Picture() const { return picture_ ? &*picture_ : nullptr; }
    // A picture change: the control sizes itself (with AutoSize) and repaints.
    void setPicture(TBitmap picture);

    // The bitmap to draw on. When there is no picture yet it first becomes a white bitmap of
    // the control's current size in the display's colour format.
    QImage& Canvas();
    // The canvas's pixels, for drawing on them directly.
    PixelView canvasPixels();

    // The canvas's pixel at (x, y); CLR_INVALID outside the bitmap.
    TColor Pixels(int x, int y);

    // Every pixel of the canvas takes the colour, with no repaint.
    void fillCanvas(TColor colour);

    // Tells the control that its canvas was drawn on: one repaint when the event loop runs.
    void Changed() { update(); }

    // Paints the control now, without waiting for the event loop.
    void Refresh() { repaint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSize logicalSizeOf(const QSize& pixels) const;
    QPoint pixelPositionOf(const QMouseEvent& event) const;
    void raiseMouseDown(QMouseEvent* event);

    bool autoSize_ = false;
    std::optional<TBitmap> picture_;
};
