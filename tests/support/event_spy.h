#pragma once

#include "platform/tobject.h"

#include <functional>
#include <tuple>
#include <vector>

// Records every raising of a component's event (what follows the sender) and passes it on to
// the handler that was bound before. Declare it after the component's form, so it goes first.
template <typename... Args> class EventSpy {
public:
    explicit EventSpy(std::function<void(TObject*, Args...)>& event)
        : bound_(event) {
        event = [this](TObject* sender, Args... args) {
            calls.emplace_back(args...);
            if (bound_)
                bound_(sender, args...);
        };
    }

    int count() const { return static_cast<int>(calls.size()); }

    std::vector<std::tuple<Args...>> calls;

private:
    std::function<void(TObject*, Args...)> bound_;
};
