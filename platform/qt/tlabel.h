/*
 * Declares the Qt label, which keeps its size fitted to its caption and font.
 */
#pragma once

#include "core/form_definition.h"
#include "platform/tlabel.h"

#include <QLabel>

#include <string>

// The label over Qt.
class QtLabel : public QLabel, public TLabel::Native {
    Q_OBJECT
public:
    QtLabel(TForm& owner, const ComponentDefinition& definition);

    std::string caption() const override { return text().toStdString(); }
    void setCaption(const std::string& caption) override;

protected:
    void changeEvent(QEvent* event) override;
};
