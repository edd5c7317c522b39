#pragma once

#include "core/form_definition.h"
#include "core/tcolor.h"
#include "platform/tobject.h"

#include <memory>
#include <optional>

class TForm;

// The colour chooser: no window until executed. Each run opens on the last confirmed colour
// (black at first). Custom colours the user defines last for the rest of the run; they start
// empty and nothing is saved.
class TColorDialog : public TObject {
public:
    // The back end's chooser.
    class Native {
    public:
        virtual ~Native() = default;
        // Shows the chooser opened on `initial`, modal to the program's windows; the chosen
        // colour, or nothing when cancelled or closed.
        virtual std::optional<TColor> choose(TColor initial) = 0;
    };

    TColorDialog(TForm* owner, const ComponentDefinition& definition);
    ~TColorDialog() override;

    TColor Color() const { return colour_; }

    // Runs the chooser. True when the user confirmed; Color() then holds the choice. False when
    // cancelled, closed or not shown; Color() stays.
    bool Execute();

    Native& native() const { return *native_; }

private:
    static std::unique_ptr<Native> makeNative(TColorDialog& dialog, TForm& owner,
                                              const ComponentDefinition& definition);

    std::unique_ptr<Native> native_;
    TColor colour_;
};
