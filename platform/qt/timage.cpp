#include "platform/qt/timage.h"

#include "picture/colour_conversion.h"
#include "picture/opaque_region.h"
#include "picture/qimage_pixel_view.h"
#include "platform/event_dispatch.h"
#include "platform/qt/component_setup.h"
#include "platform/qt/native_pointer.h"
#include "platform/qt/qt_mouse_state.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

// The picture is drawn one image pixel per device pixel, whatever the device pixel ratio, so
// the control's size in Qt's logical units is the picture's divided by that ratio, rounded up.
QSize QtImage::logicalSizeOf(const QSize& pixels) const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::ceil(pixels.width() / ratio)),
            static_cast<int>(std::ceil(pixels.height() / ratio))};
}

// Mouse positions are image pixels: the logical position times the device pixel ratio, floored,
// so that the pixel under the pointer's hot spot is sampled, also left of or above the control
// during a drag. Above a ratio of 1 the device pixel comes from the window system, since the
// logical position Qt gives has lost it.
QPoint QtImage::pixelPositionOf(const QMouseEvent& event) const {
    const qreal ratio = devicePixelRatioF();
    if (ratio != 1.0) {
        if (const std::optional<QPoint> inWindow = nativePointerInWindow(*this)) {
            const QPointF origin = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
            return *inWindow - origin.toPoint();
        }
    }
    const QPointF position = event.position() * ratio;
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

std::unique_ptr<TImage::Native> TImage::makeNative(TImage& image, TForm& owner,
                                                   const ComponentDefinition& definition) {
    return std::make_unique<QtImage>(image, owner, definition);
}

QtImage::QtImage(TImage& image, TForm& owner, const ComponentDefinition& definition)
    : image_(image)
    , autoSize_(definition.autoSize) {
    placeComponent(*this, owner, definition);
}

void QtImage::setPicture(TBitmap picture) {
    picture_ = std::move(picture);
    const QSize size(picture_.Width(), picture_.Height());
    if (autoSize_ && size.width() > 0 && size.height() > 0)
        resize(logicalSizeOf(size));
    update();
}

QImage& QtImage::Canvas() {
    if (picture_.Empty()) {
        const QSize devicePixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
        QImage white(devicePixels, QImage::Format_RGB32);
        white.fill(Qt::white);
        setPicture(bitmapOf({std::move(white), {}}));
    }
    return static_cast<QtBitmap*>(picture_.native())->picture.pixels;
}

PixelView QtImage::canvasPixels() {
    return pixelViewOf(Canvas());
}

TColor QtImage::pixel(int x, int y) {
    const QImage& canvas = Canvas();
    if (!canvas.valid(x, y))
        return CLR_INVALID;
    return toTColor(canvas.pixel(x, y));
}

void QtImage::fillCanvas(TColor colour) {
    Canvas().fill(toQColor(colour));
}

// Only the exposed part: a large picture is never converted or copied as a whole. A picture's
// alpha plays no part in how it is drawn.
void QtImage::paintEvent(QPaintEvent* event) {
    if (picture_.Empty())
        return;
    const QImage& pixels = static_cast<const QtBitmap*>(picture_.native())->picture.pixels;
    const qreal ratio = devicePixelRatioF();
    const QRect source =
        QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio)
            .toAlignedRect()
            .intersected(pixels.rect());
    const QRectF target(QPointF(source.topLeft()) / ratio, QSizeF(source.size()) / ratio);
    QPainter painter(this);
    if (pixels.hasAlphaChannel())
        painter.drawImage(target, opaqueRegion(pixels, source));
    else
        painter.drawImage(target, pixels, source);
}

void QtImage::raiseMouseDown(QMouseEvent* event) {
    const QPoint at = pixelPositionOf(*event);
    const TMouseButton button = mouseButtonOf(*event);
    const TShiftState shift = shiftStateOf(*event);
    dispatchEvent([&] {
        if (image_.OnMouseDown)
            image_.OnMouseDown(&image_, button, shift, at.x(), at.y());
    });
}

// Qt grabs the mouse for the control from any press until the last button is released, so a
// drag that leaves the control keeps reporting moves here, in the control's coordinates.
void QtImage::mousePressEvent(QMouseEvent* event) {
    raiseMouseDown(event);
}

void QtImage::mouseDoubleClickEvent(QMouseEvent* event) {
    raiseMouseDown(event);
}

void QtImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = pixelPositionOf(*event);
    const TShiftState shift = shiftStateOf(*event);
    dispatchEvent([&] {
        if (image_.OnMouseMove)
            image_.OnMouseMove(&image_, shift, at.x(), at.y());
    });
}
