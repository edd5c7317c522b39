#pragma once

#include "core/form_definition.h"
#include "platform/tobject.h"

#include <QLabel>

#include <string>

class TForm;

// An opaque text label that takes the size of its text (left edge fixed) whenever the text or
// the font changes.
class TLabel : public QLabel, public TObject {
    Q_OBJECT
public:
    TLabel(TForm* owner, const ComponentDefinition& definition);

    // The text, UTF-8.
    std::string Caption() const { return text().toStdString(); }
    void setCaption(const std::string& caption);

protected:
    void changeEvent(QEvent* event) override;
};
