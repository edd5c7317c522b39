#pragma once

#include "core/form_definition.h"
#include "platform/tobject.h"

#include <QPushButton>

class TForm;

// A push button that raises OnClick on a mouse click, on Space, and on Enter with no Shift,
// Ctrl or Alt. The arrow keys move the focus like Tab (Right, Down) and Shift+Tab (Left, Up).
class TButton : public QPushButton, public TObject {
    Q_OBJECT
public:
    TButton(TForm* owner, const ComponentDefinition& definition);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
