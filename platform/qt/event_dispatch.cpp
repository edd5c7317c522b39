/*
 * Hands the handler to the application's guard, or calls it directly when no application exists.
 */
#include "platform/qt/event_dispatch.h"

#include "platform/qt/tapplication.h"

void dispatchEvent(const std::function<void()>& handler) {
    if (auto* application = TApplication::current())
        application->dispatchGuarded(handler);
    else
        handler();
}
