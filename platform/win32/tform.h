#pragma once

#include "core/form_definition.h"
#include "platform/tform.h"
#include "platform/win32/client_scroller.h"
#include "platform/win32/owned_handles.h"
#include "platform/win32/win32_handles.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Win32Control;
struct tagRECT;

// The form over Win32: an overlapped window owned by the application window, its components
// child windows on its client area. Minimizing it minimizes the application window, which
// hides it. Its frame, font and layout follow the dots per inch of the monitor it is on.
class Win32Form : public TForm::Native {
public:
    explicit Win32Form(const FormDefinition& definition);
    ~Win32Form() override;
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;

    HWND__* Handle() const { return handle_; }

    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    int measuredTextHeight() const override { return measuredTextHeight_; }
    // The clipboard can always be read: `action` runs now.
    void whenClipboardReadable(std::function<void()> action) override { action(); }
    // Scales the components by the height of "0" in the window font, gives them the font,
    // orders them, gives the keyboard focus to the first button and fits the scroll bars.
    void loaded() override;

    // The dots per inch the window is laid out for.
    int dpi() const { return dpi_; }

    // A control made on the form, and one going.
    void addControl(Win32Control* control) { controls_.push_back(control); }
    void removeControl(Win32Control* control);

    // A component changed its size: the scroll bars follow.
    void componentResized() { scroller_.fit(); }

    // The window's message handling; the system calls it through the form's window class.
    std::intptr_t handleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

private:
    void layOut();
    void changeDpi(int dpi, const tagRECT& suggested);
    std::array<int, 2> contentExtent() const;
    void placeControls(const Bounds& view);
    void orderControls();
    void focusFirstTabStop();
    bool pressFocusedButton();
    void moveFocus(std::uintptr_t target, std::intptr_t direct);

    const FormDefinition& definition_;
    int dpi_;
    HWND__* handle_ = nullptr;
    ClientScroller scroller_;
    OwnedFont font_;
    HWND__* lastFocus_ = nullptr;
    int measuredTextHeight_ = 0;
    std::vector<Win32Control*> controls_;
};

inline Win32Form& win32Form(const TForm& form) {
    return static_cast<Win32Form&>(form.native());
}
