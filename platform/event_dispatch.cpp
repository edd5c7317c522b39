/*
 * Passes a handler's failure, and then its end, to the running application; without one, nothing
 * happens.
 */
#include "platform/event_dispatch.h"

#include "platform/tapplication.h"

void eventHandlerFailed() noexcept {
    if (TApplication* application = TApplication::current())
        application->handlerFailed();
}

void eventHandlerEnded() noexcept {
    if (TApplication* application = TApplication::current())
        application->handlerEnded();
}
