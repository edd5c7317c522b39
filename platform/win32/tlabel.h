#pragma once

#include "core/form_definition.h"
#include "platform/tobject.h"
#include "platform/win32/win32_control.h"

#include <string>

// An opaque text label that takes the size of its text (left edge fixed) whenever the text or
// the font changes.
class TLabel : public TObject, public Win32Control {
public:
    TLabel(TForm* owner, const ComponentDefinition& definition);

    // The text, UTF-8.
    std::string Caption() const;
    void setCaption(const std::string& caption);

    void fontChanged() override;
};
