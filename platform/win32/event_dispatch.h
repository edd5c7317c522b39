#pragma once

#include <functional>

// Runs an event handler so that an exception leaving it reaches the error box and never
// unwinds through the system's window procedures.
void dispatchEvent(const std::function<void()>& handler);
