#pragma once

#include "core/form_definition.h"
#include "platform/win32/win32_handles.h"

class Win32Form;

// A component that is a child window of its form: made from its definition, found again from
// its window handle, scaled and given the window font when the form is loaded, destroyed with
// the component. Its bounds are
// where it lies on the form's content, unscrolled; the form places its window for the view it
// scrolls to. It sizes itself through setSize(), so that the form's scroll range follows.
class Win32Control {
public:
    Win32Control(Win32Form& owner, const ComponentDefinition& definition,
                 const wchar_t* windowClass, unsigned long style);
    virtual ~Win32Control();
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    HWND__* Handle() const { return handle_; }
    const ComponentDefinition& definition() const { return definition_; }
    const Bounds& bounds() const { return bounds_; }
    // Moves and sizes it on the content, to its designed bounds scaled to the window font; the
    // form places it again once all have been.
    virtual void scaleTo(const Bounds& scaled) { bounds_ = scaled; }

    // Places the window where the view (the form's client area at its scroll position, in
    // content coordinates) shows the control.
    virtual void place(const Bounds& view);

    // The control whose window this is, or null.
    static Win32Control* of(HWND__* window);

    // A notification the control sent its form (BN_CLICKED).
    virtual void notified(int) {}
    // The window font is set: a self-sizing control fits its text.
    virtual void fontChanged() {}

protected:
    void setBounds(const Bounds& bounds) { bounds_ = bounds; }
    // Sizes the window, its top-left corner staying.
    void setSize(int width, int height);

private:
    Win32Form& owner_;
    const ComponentDefinition& definition_;
    Bounds bounds_;
    HWND__* handle_;
};
