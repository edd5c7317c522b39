#pragma once

#include "core/form_definition.h"
#include "platform/qt/tbitmap.h"
#include "platform/timage.h"

#include <QImage>
#include <QWidget>

// The image control over Qt. Its size in Qt's logical units is the picture's divided by the
// device pixel ratio, so that the picture is drawn one image pixel per device pixel.
class QtImage : public QWidget, public TImage::Native {
    Q_OBJECT
public:
    QtImage(TImage& image, TForm& owner, const ComponentDefinition& definition);

    bool autoSize() const override { return autoSize_; }
    const TBitmap& picture() const override { return picture_; }
    void setPicture(TBitmap picture) override;
    PixelView canvasPixels() override;
    TColor pixel(int x, int y) override;
    void fillCanvas(TColor colour) override;
    void changed() override { update(); }
    void refresh() override { repaint(); }

    // The bitmap to draw on. When there is no picture yet it first becomes a white bitmap of
    // the control's current size in device pixels.
    QImage& Canvas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSize logicalSizeOf(const QSize& pixels) const;
    QPoint pixelPositionOf(const QMouseEvent& event) const;
    void raiseMouseDown(QMouseEvent* event);

    TImage& image_;
    bool autoSize_;
    TBitmap picture_;
};

inline QtImage& qtImage(const TImage& image) {
    return static_cast<QtImage&>(image.native());
}
