#pragma once

#include <exception>
#include <functional>

// Runs `steps`; an exception that leaves them is handed to `show` (one that is no
// std::exception as the platform's unknown failure). True when none left them. Every back
// end's application object runs its event handlers and entry steps through this.
bool callShowingFailure(const std::function<void()>& steps,
                        const std::function<void(const std::exception&)>& show);
