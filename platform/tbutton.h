#pragma once

#include "core/form_definition.h"
#include "platform/tobject.h"

#include <memory>

class TForm;

// A push button that raises OnClick on a click, on Space and on Enter (with no Shift, Ctrl or
// Alt). It takes part in the form's keyboard navigation: Tab and the arrow keys move among the
// buttons.
class TButton : public TObject {
public:
    // The back end's control. It raises OnClick on the button it belongs to.
    class Native {
    public:
        virtual ~Native() = default;
    };

    TButton(TForm* owner, const ComponentDefinition& definition);
    ~TButton() override;

    TNotifyEvent OnClick;

    Native& native() const { return *native_; }

private:
    static std::unique_ptr<Native> makeNative(TButton& button, TForm& owner,
                                              const ComponentDefinition& definition);

    std::unique_ptr<Native> native_;
};
