/*
 * Makes the Win32 push button for a form and turns its click notifications into the component's
 * OnClick, run through dispatchEvent so that an exception reaches the error box.
 */
#include "platform/win32/tbutton.h"

#include "platform/event_dispatch.h"
#include "platform/win32/tform.h"

#include <windows.h>

std::unique_ptr<TButton::Native> TButton::makeNative(TButton& button, TForm& owner,
                                                     const ComponentDefinition& definition) {
    return std::make_unique<Win32Button>(button, win32Form(owner), definition);
}

Win32Button::Win32Button(TButton& button, Win32Form& owner, const ComponentDefinition& definition)
    : Win32Control(owner, definition, L"BUTTON",
                   BS_PUSHBUTTON | WS_TABSTOP | (definition.tabOrder == 0 ? WS_GROUP : 0))
    , button_(button) {}

void Win32Button::notified(int code) {
    if (code != BN_CLICKED)
        return;
    dispatchEvent([this] {
        if (button_.OnClick)
            button_.OnClick(&button_);
    });
}
