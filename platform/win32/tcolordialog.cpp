/*
 * Shows the system colour chooser, owned by the form's window, and returns the picked colour. The
 * sixteen custom colours live in this object, so colours saved in one call are offered again in
 * the next.
 */
#include "platform/win32/tcolordialog.h"

#include "platform/win32/tform.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>

std::unique_ptr<TColorDialog::Native> TColorDialog::makeNative(TColorDialog&, TForm& owner,
                                                               const ComponentDefinition&) {
    return std::make_unique<Win32ColorDialog>(win32Form(owner));
}

Win32ColorDialog::Win32ColorDialog(Win32Form& owner)
    : owner_(owner) {
    std::fill(std::begin(customColours_), std::end(customColours_), RGB(255, 255, 255));
}

std::optional<TColor> Win32ColorDialog::choose(TColor initial) {
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner_.Handle();
    chooser.rgbResult = initial.bits();
    chooser.lpCustColors = customColours_;
    chooser.Flags = CC_FULLOPEN | CC_RGBINIT;
    // Both cancelling and a failure make ChooseColorW return zero, and both give no colour.
    if (!ChooseColorW(&chooser))
        return std::nullopt;
    return TColor{static_cast<std::uint32_t>(chooser.rgbResult)};
}
