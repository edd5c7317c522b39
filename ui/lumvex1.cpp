#include "ui/lumvex1.h"

#include "core/sample_text.h"
#include "core/status_line.h"
#include "picture/recolour.h"
#include "platform/tbutton.h"
#include "platform/tclipboard.h"
#include "platform/tcolordialog.h"
#include "platform/tick_count.h"
#include "platform/timage.h"
#include "platform/tlabel.h"
#include "ui/lumvex1_form.h"

TColor PickedColor;
TForm1* Form1 = nullptr;

TForm1::TForm1()
    : TForm(form1::kForm) {
    // In the form definition's order, which is not the fields': it sets what lies on top.
    Image1 = new TImage(this, form1::kImage1);
    Image2 = new TImage(this, form1::kImage2);
    Label1 = new TLabel(this, form1::kLabel1);
    Button1 = new TButton(this, form1::kButton1);
    Button2 = new TButton(this, form1::kButton2);
    BtnCopy = new TButton(this, form1::kBtnCopy);
    ColorDialog1 = new TColorDialog(this, form1::kColorDialog1);
    Loaded();

    Image1->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y) { Image1MouseDown(Sender, Button, Shift, X, Y); };
    Image1->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
        Image1MouseMove(Sender, Shift, X, Y);
    };
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
    BtnCopy->OnClick = [this](TObject* Sender) { BtnCopyClick(Sender); };

    whenClipboardReadable([this] { PasteFromClipboard(); });
}

void TForm1::PickColorAt(int X, int Y) {
    const TColor sampled = Image1->Pixels(X, Y);
    PickedColor = sampled;
    Label1->setCaption(readoutText(sampled));
    Clipboard()->setAsText(sampleClipboardText(sampled));
    Image2->fillCanvas(visibleColour(sampled));
    Image2->Refresh();
}

void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    PickColorAt(X, Y);
}

void TForm1::Image1MouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (Shift.Contains(ssLeft))
        PickColorAt(X, Y);
}

void TForm1::Button1Click(TObject*) {
    PasteFromClipboard();
}

// Setting the title draws it at once, so the title bar follows the scan although the message
// loop does not run until it ends.
void TForm1::Button2Click(TObject*) {
    if (!ColorDialog1->Execute())
        return;
    setCaption(kReplaceStartedTitle);
    recolour(Image1->canvasPixels(), PickedColor, ColorDialog1->Color(), GetTickCount,
             [this](int percent) { setCaption(progressTitle(percent)); });
    setCaption(kReplaceDoneTitle);
    Image1->Changed();
}

// The title claims the copy at once. Where the picture is encoded while the program goes on
// and the encoding fails, the copy leaves the clipboard and the title goes back. A picture that
// holds nothing leaves the clipboard holding nothing.
void TForm1::BtnCopyClick(TObject*) {
    Clipboard()->Assign(Image1->Picture(),
                        whileOpen([this, before = Caption()] { setCaption(before); }));
    setCaption(kCopiedTitle);
}

void TForm1::PasteFromClipboard() {
    if (!Clipboard()->HasFormat(CF_BITMAP))
        return;
    Image1->setPicture(Clipboard()->GetBitmap());
}
