#include "platform/win32/tcolordialog.h"

#include "platform/win32/tform.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>

TColorDialog::TColorDialog(TForm* owner, const ComponentDefinition&)
    : owner_(owner) {
    std::fill(std::begin(customColours_), std::end(customColours_), RGB(255, 255, 255));
    owner->adopt(this);
}

bool TColorDialog::Execute() {
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner_->Handle();
    chooser.rgbResult = color_.bits();
    chooser.lpCustColors = customColours_;
    chooser.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorW(&chooser))
        return false;
    color_ = TColor{static_cast<std::uint32_t>(chooser.rgbResult)};
    return true;
}
