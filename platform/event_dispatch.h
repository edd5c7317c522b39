#pragma once

// Runs an event handler so that an exception leaving it reaches the error box and never
// unwinds through the window system's or the toolkit's frames. The handler is called where it
// is, so that nothing is allocated outside the try.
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
