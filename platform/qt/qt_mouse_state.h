#pragma once

#include "platform/mouse_state.h"

class QMouseEvent;

// The button that changed in a press; other buttons (back, forward) count as middle.
TMouseButton mouseButtonOf(const QMouseEvent& event);

// The modifier keys and the buttons held during the event.
TShiftState shiftStateOf(const QMouseEvent& event);
