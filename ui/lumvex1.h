#pragma once

// lumvex's main window. Its form definition (lumvex1_form.h) lays out the components; the
// handlers below carry the program's logic:
//   clipboard bitmap --(start-up paste, Button1 "Paste")--> Image1, the working image
//   press or left drag on Image1 --PickColorAt--> PickedColor, Label1 readout, Image2 swatch,
//                                                 a text on the clipboard
//   Button2 "Replace" --ColorDialog1--> every Image1 pixel equal to PickedColor recoloured,
//                                       progress in the window title
//   BtnCopy "Copy" --> Image1's bitmap on the clipboard, title "lumvex - Copyed"
// The same source builds over every back end: it knows the stand-ins by their shared
// declarations alone (platform/).

#include "core/tcolor.h"
#include "platform/tform.h"
#include "platform/tobject.h"

class TButton;
class TColorDialog;
class TImage;
class TLabel;

// The last sample, exactly as read; black until the first sample.
extern TColor PickedColor;

class TForm1 : public TForm {
public:
    TForm1();

    // Samples the working image's pixel at (X, Y) into PickedColor, the readout, the clipboard
    // and the swatch.
    void PickColorAt(int X, int Y);

    // The components, owned by the form, in declaration order.
    TButton* Button1;
    TImage* Image1;
    TImage* Image2;
    TLabel* Label1;
    TButton* Button2;
    TColorDialog* ColorDialog1;
    TButton* BtnCopy;

private:
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void BtnCopyClick(TObject* Sender);

    void PasteFromClipboard();
};

// The main window, once created.
extern TForm1* Form1;
