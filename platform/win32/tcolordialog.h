#pragma once

#include "core/form_definition.h"
#include "core/tcolor.h"
#include "platform/tobject.h"

class TForm;

// The system's colour chooser, fully open: no window until executed. Each run opens on the
// last confirmed colour (black at first). Custom colours the user defines last for the rest of
// the run; they start empty (white) and nothing is saved.
class TColorDialog : public TObject {
public:
    TColorDialog(TForm* owner, const ComponentDefinition& definition);

    TColor Color() const { return color_; }

    // Runs the chooser modal to the main window. True when the user confirmed; Color() then
    // holds the choice. False when cancelled or closed; Color() stays.
    bool Execute();

private:
    TForm* owner_;
    TColor color_;
    unsigned long customColours_[16];
};
