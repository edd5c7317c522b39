/*
 * Forwards the end of a dispatched event handler, and any exception it let out, to the running
 * application; nothing happens when no application exists.
 */
#include "platform/win32/event_dispatch.h"

#include "platform/win32/tapplication.h"

void eventHandlerFailed() noexcept {
    if (TApplication* application = TApplication::current())
        application->handlerFailed();
}

void eventHandlerEnded() noexcept {
    if (TApplication* application = TApplication::current())
        application->handlerEnded();
}
