#pragma once

#include "platform/tcolordialog.h"

class Win32Form;

// The system's colour chooser, fully open, modal to the main window.
class Win32ColorDialog : public TColorDialog::Native {
public:
    explicit Win32ColorDialog(Win32Form& owner);

    std::optional<TColor> choose(TColor initial) override;

private:
    Win32Form& owner_;
    // Start white (empty), last for the run.
    unsigned long customColours_[16];
};
