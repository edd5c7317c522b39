#pragma once

// Runs an event handler so that an exception leaving it reaches the error box and never
// unwinds through the system's window procedures. The handler is called where it is, so that
// nothing is allocated outside the try.
void eventHandlerFailed() noexcept;
void eventHandlerEnded() noexcept;

template <typename Handler> void dispatchEvent(const Handler& handler) noexcept {
    try {
        handler();
    } catch (...) {
        eventHandlerFailed();
    }
    eventHandlerEnded();
}
