#pragma once

#include "core/form_definition.h"
#include "platform/tobject.h"
#include "platform/win32/client_scroller.h"
#include "platform/win32/win32_handles.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Win32Control;

// A main window: an overlapped window owned by the application window, its components child
// windows on its client area. The client area scrolls as a whole while a component reaches
// past its right or bottom edge. Resizing the window moves and sizes nothing; minimizing it
// minimizes the application window, which hides it.
class TForm : public TObject {
public:
    explicit TForm(const FormDefinition& definition);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND__* Handle() const { return handle_; }

    // The window title, UTF-8. Setting it draws the title bar at once.
    std::string Caption() const;
    void setCaption(const std::string& caption);

    // The height of "0" in the window font, as measured when the form was loaded.
    int measuredTextHeight() const { return measuredTextHeight_; }

    // Runs `action` now: the clipboard can always be read.
    void whenClipboardReadable(const std::function<void()>& action) { action(); }

    // `action` wrapped so that it does nothing once the form is gone.
    std::function<void()> whileOpen(std::function<void()> action);

    // A component the form destroys with itself.
    void adopt(TObject* component);

    // A component changed its size: the scroll bars follow.
    void componentResized() { scroller_.fit(); }

    // The window's message handling; the system calls it through the form's window class.
    std::intptr_t handleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

protected:
    // Called once the components are created: picks the window font, scales the components
    // by the height of "0" in it, orders them, gives the keyboard focus to the first button and
    // fits the scroll bars.
    void Loaded();

private:
    std::array<int, 2> contentExtent() const;
    void placeControls(const Bounds& view);
    void orderControls();
    void focusFirstTabStop();
    bool pressFocusedButton();
    void moveFocus(std::uintptr_t target, std::intptr_t direct);

    HWND__* handle_ = nullptr;
    ClientScroller scroller_;
    HFONT__* font_ = nullptr;
    HWND__* lastFocus_ = nullptr;
    int designedFontHeight_;
    int measuredTextHeight_ = 0;
    std::vector<std::unique_ptr<TObject>> components_;
    std::vector<Win32Control*> controls_;
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};
