#pragma once

#include <exception>
#include <functional>

// Runs `steps`; an exception that leaves them is handed to `show` as showCurrentFailure()
// does. True when none left them. Every back end's application object runs its event handlers
// and entry steps through this.
bool callShowingFailure(const std::function<void()>& steps,
                        const std::function<void(const std::exception&)>& show);

// Inside a catch block: hands the exception being handled to `show`, one that is no
// std::exception as the platform's unknown failure; EAbort, the silent one, to nobody.
void showCurrentFailure(const std::function<void(const std::exception&)>& show);
