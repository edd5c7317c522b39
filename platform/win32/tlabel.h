/*
 * Declares the label's Win32 back end, which measures its own size from its caption whenever the
 * caption or the font changes.
 */
#pragma once

#include "core/form_definition.h"
#include "platform/tlabel.h"
#include "platform/win32/win32_control.h"

#include <string>

// The label over Win32: a STATIC child window.
class Win32Label : public TLabel::Native, public Win32Control {
public:
    Win32Label(Win32Form& owner, const ComponentDefinition& definition);

    std::string caption() const override;
    void setCaption(const std::string& caption) override;

    void fontChanged() override;
};
