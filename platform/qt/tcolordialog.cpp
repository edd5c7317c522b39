#include "platform/qt/tcolordialog.h"

#include "picture/colour_conversion.h"
#include "platform/qt/tform.h"

#include <QColorDialog>
#include <QSettings>

std::unique_ptr<TColorDialog::Native>
TColorDialog::makeNative(TColorDialog&, TForm& owner, const ComponentDefinition& definition) {
    return std::make_unique<QtColorDialog>(owner, definition);
}

QtColorDialog::QtColorDialog(TForm& owner, const ComponentDefinition& definition)
    : QObject(&qtForm(owner))
    , chooser_([this](TColor initial) { return runQtChooser(initial); }) {
    // Qt's chooser loads custom colours from, and saves them to, the user's settings. Pointing
    // the process's user settings at a private folder that goes with this object makes them
    // start empty and keeps the run's colours out of the user's files; the program keeps no
    // settings of its own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    setObjectName(QString::fromUtf8(definition.name));
}

std::optional<TColor> QtColorDialog::runQtChooser(TColor initial) {
    // Qt's own dialog rather than a desktop's native one: it keeps custom colours for the run
    // and behaves the same on every desktop.
    QColorDialog dialog(toQColor(initial));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return toTColor(dialog.selectedColor().rgb());
}
