#include "platform/qt/tlabel.h"

#include "platform/qt/component_setup.h"

#include <QEvent>

TLabel::TLabel(TForm* owner, const ComponentDefinition& definition) {
    placeComponent(*this, *owner, definition);
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    setCaption(definition.caption);
}

void TLabel::setCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
    adjustSize();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}
