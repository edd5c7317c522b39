#include "platform/win32/tbutton.h"

#include "platform/win32/event_dispatch.h"
#include "platform/win32/tform.h"

#include <windows.h>

TButton::TButton(TForm* owner, const ComponentDefinition& definition)
    : Win32Control(*owner, definition, L"BUTTON",
                   BS_PUSHBUTTON | WS_TABSTOP | (definition.tabOrder == 0 ? WS_GROUP : 0)) {
    owner->adopt(this);
}

void TButton::notified(int code) {
    if (code != BN_CLICKED)
        return;
    dispatchEvent([this] {
        if (OnClick)
            OnClick(this);
    });
}
