#pragma once

#include "core/form_definition.h"
#include "platform/tobject.h"

#include <memory>
#include <string>

class TForm;

// An opaque text label that takes the size of its text (left edge fixed) whenever the text or
// the font changes.
class TLabel : public TObject {
public:
    // The back end's control.
    class Native {
    public:
        virtual ~Native() = default;
        virtual std::string caption() const = 0;
        virtual void setCaption(const std::string& caption) = 0;
    };

    TLabel(TForm* owner, const ComponentDefinition& definition);
    ~TLabel() override;

    // The text, UTF-8.
    std::string Caption() const { return native_->caption(); }
    void setCaption(const std::string& caption) { native_->setCaption(caption); }

    Native& native() const { return *native_; }

private:
    static std::unique_ptr<Native> makeNative(TLabel& label, TForm& owner,
                                              const ComponentDefinition& definition);

    std::unique_ptr<Native> native_;
};
