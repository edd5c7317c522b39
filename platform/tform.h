#pragma once

#include "core/form_definition.h"
#include "platform/tobject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A main window whose client area scrolls as a whole while a component reaches past its right
// or bottom edge; resizing the window moves and sizes nothing. It owns its components and
// destroys them before its window.
class TForm : public TObject {
public:
    // The back end's window.
    class Native {
    public:
        virtual ~Native() = default;
        virtual std::string caption() const = 0;
        virtual void setCaption(const std::string& caption) = 0;
        virtual int measuredTextHeight() const = 0;
        virtual void whenClipboardReadable(std::function<void()> action) = 0;
        virtual void loaded() = 0;
    };

    explicit TForm(const FormDefinition& definition);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // The window title, UTF-8. Setting it draws the title bar at once.
    std::string Caption() const { return native_->caption(); }
    void setCaption(const std::string& caption) { native_->setCaption(caption); }

    // The height of "0" in the window font, as measured when the form was loaded.
    int measuredTextHeight() const { return native_->measuredTextHeight(); }

    // Runs `action` as soon as the clipboard can be read: at once, except where the window
    // system hands clipboard data only to a focused window (Wayland); there it runs when the
    // window first becomes active, and an exception from it goes to the error box like a
    // handler's.
    void whenClipboardReadable(std::function<void()> action) {
        native_->whenClipboardReadable(std::move(action));
    }

    // `action` wrapped so that it does nothing once the form is gone.
    std::function<void()> whileOpen(std::function<void()> action);

    // A component the form destroys with itself; every component's constructor hands itself
    // over once it is complete.
    void adopt(TObject* component);

    Native& native() const { return *native_; }

protected:
    // Called once the components are created: fits the window font to the screen, scales the
    // components by the height of "0" in it and fits the scrolled area to them.
    void Loaded() { native_->loaded(); }

private:
    static std::unique_ptr<Native> makeNative(TForm& form, const FormDefinition& definition);

    std::unique_ptr<Native> native_;
    std::vector<std::unique_ptr<TObject>> components_;
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};
