#include "platform/qt/tbutton.h"

#include "platform/qt/component_setup.h"
#include "platform/qt/event_dispatch.h"

#include <QKeyEvent>

TButton::TButton(TForm* owner, const ComponentDefinition& definition) {
    placeComponent(*this, *owner, definition);
    setText(QString::fromUtf8(definition.caption));
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        dispatchEvent([this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

void TButton::keyPressEvent(QKeyEvent* event) {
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
