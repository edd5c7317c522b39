/*
 * Qt label with a plain-text caption and an opaque background; it refits its size to the text on
 * every caption or font change.
 */
#include "platform/qt/tlabel.h"

#include "platform/qt/component_setup.h"

#include <QEvent>

std::unique_ptr<TLabel::Native> TLabel::makeNative(TLabel&, TForm& owner,
                                                   const ComponentDefinition& definition) {
    return std::make_unique<QtLabel>(owner, definition);
}

QtLabel::QtLabel(TForm& owner, const ComponentDefinition& definition) {
    placeComponent(*this, owner, definition);
    setAutoFillBackground(true);
    // Captions that look like markup are shown literally.
    setTextFormat(Qt::PlainText);
    setCaption(definition.caption);
}

void QtLabel::setCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
    adjustSize();
}

void QtLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The font set in QtForm::loaded arrives here, so the label fits the final font.
    if (event->type() == QEvent::FontChange)
        adjustSize();
}
