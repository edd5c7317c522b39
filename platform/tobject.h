#pragma once

#include "platform/mouse_state.h"

#include <functional>

// The root of the framework's classes: what an event reports as its sender.
class TObject {
public:
    virtual ~TObject() = default;
};

// Event properties: a component raises them; the form binds them with closures.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
