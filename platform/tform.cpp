#include "platform/tform.h"

TForm::TForm(const FormDefinition& definition)
    : native_(makeNative(*this, definition)) {}

// The components go first, while the window they lie on still exists.
TForm::~TForm() {
    *open_ = false;
    components_.clear();
}

std::function<void()> TForm::whileOpen(std::function<void()> action) {
    return [open = std::weak_ptr<bool>(open_), action = std::move(action)] {
        if (const auto stillOpen = open.lock(); stillOpen && *stillOpen)
            action();
    };
}

void TForm::adopt(TObject* component) {
    components_.emplace_back(component);
}
