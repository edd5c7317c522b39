#include "platform/win32/event_dispatch.h"

#include "platform/win32/tapplication.h"

void dispatchEvent(const std::function<void()>& handler) {
    TApplication::current()->dispatchGuarded(handler);
}
