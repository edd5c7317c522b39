/*
 * Builds the Qt push button for a TButton and forwards its clicks to OnClick through the guarded
 * dispatch. It also handles Enter and the arrow keys itself.
 */
#include "platform/qt/tbutton.h"

#include "platform/event_dispatch.h"
#include "platform/qt/component_setup.h"

#include <QKeyEvent>

std::unique_ptr<TButton::Native> TButton::makeNative(TButton& button, TForm& owner,
                                                     const ComponentDefinition& definition) {
    return std::make_unique<QtButton>(button, owner, definition);
}

QtButton::QtButton(TButton& button, TForm& owner, const ComponentDefinition& definition) {
    placeComponent(*this, owner, definition);
    setText(QString::fromUtf8(definition.caption));
    // With auto-default off, the button does not turn into a dialog's default button when it gets
    // focus.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [&button] {
        // OnClick is read at click time, and the TButton is captured by reference, so it must
        // outlive this widget.
        dispatchEvent([&button] {
            if (button.OnClick)
                button.OnClick(&button);
        });
    });
}

void QtButton::keyPressEvent(QKeyEvent* event) {
    // Dropping the keypad modifier lets keypad Enter count as a bare Enter. Enter with any other
    // modifier falls through to Qt.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            click();
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
    default:
        break;
    }
    QPushButton::keyPressEvent(event);
}
