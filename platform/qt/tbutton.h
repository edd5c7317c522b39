#pragma once

#include "core/form_definition.h"
#include "platform/tbutton.h"

#include <QPushButton>

// The button over Qt. The arrow keys move the focus like Tab (Right, Down) and Shift+Tab
// (Left, Up).
class QtButton : public QPushButton, public TButton::Native {
    Q_OBJECT
public:
    QtButton(TButton& button, TForm& owner, const ComponentDefinition& definition);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

inline QtButton& qtButton(const TButton& button) {
    return static_cast<QtButton&>(button.native());
}
