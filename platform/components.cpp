// The components' own parts: each makes its back end's control on the owner's window and hands
// itself to the owner, which destroys it with itself.
#include "platform/tbutton.h"
#include "platform/tcolordialog.h"
#include "platform/tform.h"
#include "platform/timage.h"
#include "platform/tlabel.h"

TImage::TImage(TForm* owner, const ComponentDefinition& definition)
    : native_(makeNative(*this, *owner, definition)) {
    owner->adopt(this);
}

TImage::~TImage() = default;

TLabel::TLabel(TForm* owner, const ComponentDefinition& definition)
    : native_(makeNative(*this, *owner, definition)) {
    owner->adopt(this);
}

TLabel::~TLabel() = default;

TButton::TButton(TForm* owner, const ComponentDefinition& definition)
    : native_(makeNative(*this, *owner, definition)) {
    owner->adopt(this);
}

TButton::~TButton() = default;

TColorDialog::TColorDialog(TForm* owner, const ComponentDefinition& definition)
    : native_(makeNative(*this, *owner, definition)) {
    owner->adopt(this);
}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute() {
    const std::optional<TColor> chosen = native_->choose(colour_);
    if (!chosen)
        return false;
    colour_ = *chosen;
    return true;
}
