/*
 * Translates a Qt mouse event into the program's button value and shift-state flags.
 */
#include "platform/qt/qt_mouse_state.h"

#include <QMouseEvent>

#include <utility>

TMouseButton mouseButtonOf(const QMouseEvent& event) {
    switch (event.button()) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    default:
        // Every other button, and no button at all, maps to middle.
        return mbMiddle;
    }
}

TShiftState shiftStateOf(const QMouseEvent& event) {
    const auto modifiers = event.modifiers();
    const auto buttons = event.buttons();
    // Each entry pairs a test with its flag. Held buttons come from buttons(), which on a release
    // no longer includes the button that was released.
    const std::pair<bool, TShiftFlag> flags[] = {
        {modifiers.testFlag(Qt::ShiftModifier), ssShift},
        {modifiers.testFlag(Qt::AltModifier), ssAlt},
        {modifiers.testFlag(Qt::ControlModifier), ssCtrl},
        {buttons.testFlag(Qt::LeftButton), ssLeft},
        {buttons.testFlag(Qt::RightButton), ssRight},
        {buttons.testFlag(Qt::MiddleButton), ssMiddle},
        {event.type() == QEvent::MouseButtonDblClick, ssDouble},
    };
    TShiftState state;
    for (const auto& [held, flag] : flags)
        if (held)
            state << flag;
    return state;
}
