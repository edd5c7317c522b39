#pragma once

#include "platform/qt/tbutton.h"
#include "platform/qt/tform.h"
#include "platform/qt/timage.h"
#include "platform/qt/tlabel.h"
#include "ui/lumvex1.h"

#include <QTest>

#include <memory>

// A fresh main window, shown and active, with its components' Qt widgets by name.
class FormFixture {
public:
    FormFixture()
        : form(std::make_unique<TForm1>()) {
        PickedColor = TColor{};
        window()->show();
        window()->activateWindow();
        if (!QTest::qWaitForWindowActive(window()))
            qWarning("main window did not become active");
    }

    // The form's window.
    QtForm* window() const { return &qtForm(*form); }

    template <typename Component> Component* get(const char* name) const {
        auto* component = window()->findChild<Component*>(QString::fromLatin1(name));
        if (!component)
            qFatal("no component %s", name);
        return component;
    }

    QtImage* image1() const { return get<QtImage>("Image1"); }
    QtImage* image2() const { return get<QtImage>("Image2"); }
    QtLabel* label1() const { return get<QtLabel>("Label1"); }
    QtButton* button(const char* name) const { return get<QtButton>(name); }

    // Mouse positions on Image1 in the window's coordinates, so that Qt routes them as it would
    // a real pointer: to whatever lies on top there.
    QPoint onImage1(int x, int y) const { return image1()->mapTo(window(), QPoint(x, y)); }

    std::unique_ptr<TForm1> form;
};

// A picture with four 10x10 quadrants: red, green / blue, black.
inline QImage quadrantPicture() {
    QImage picture(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y,
                             y < 10 ? (x < 10 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                    : (x < 10 ? qRgb(0, 0, 255) : qRgb(0, 0, 0)));
    return picture;
}

// The quadrants as a bitmap a picture can be set to.
inline TBitmap quadrantBitmap() {
    return bitmapOf({quadrantPicture(), {}});
}
