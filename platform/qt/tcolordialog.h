#pragma once

#include "core/form_definition.h"
#include "platform/tcolordialog.h"

#include <QObject>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// The colour chooser over Qt: Qt's own dialog, modal to the whole program. Custom colours the
// user defines last for the rest of the run; they start empty and nothing is saved.
class QtColorDialog : public QObject, public TColorDialog::Native {
    Q_OBJECT
public:
    // Shows a chooser opened on `initial`; the chosen colour, or nothing when cancelled.
    using Chooser = std::function<std::optional<TColor>(TColor initial)>;

    QtColorDialog(TForm& owner, const ComponentDefinition& definition);

    std::optional<TColor> choose(TColor initial) override { return chooser_(initial); }

    // Test seam: another chooser in place of Qt's dialog.
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

private:
    std::optional<TColor> runQtChooser(TColor initial);

    Chooser chooser_;
    QTemporaryDir settingsDir_;
};

inline QtColorDialog& qtColorDialog(const TColorDialog& dialog) {
    return static_cast<QtColorDialog&>(dialog.native());
}
