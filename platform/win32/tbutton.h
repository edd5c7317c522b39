#pragma once

#include "core/form_definition.h"
#include "platform/tobject.h"
#include "platform/win32/win32_control.h"

// A push button that raises OnClick on a click, on Space and on Enter. It takes part in the
// form's keyboard navigation: Tab and the arrow keys move among the buttons.
class TButton : public TObject, public Win32Control {
public:
    TButton(TForm* owner, const ComponentDefinition& definition);

    TNotifyEvent OnClick;

    void notified(int code) override;
};
