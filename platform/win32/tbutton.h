#pragma once

#include "core/form_definition.h"
#include "platform/tbutton.h"
#include "platform/win32/win32_control.h"

// The button over Win32: a BUTTON child window, a tab stop of the form's dialog keys.
class Win32Button : public TButton::Native, public Win32Control {
public:
    Win32Button(TButton& button, Win32Form& owner, const ComponentDefinition& definition);

    void notified(int code) override;

private:
    TButton& button_;
};
