#pragma once

#include "core/form_definition.h"
#include "platform/tform.h"

#include <QRect>
#include <QScrollArea>

#include <functional>
#include <string>

// The form over Qt: a scroll area whose client widget holds the components and always reaches
// the right and bottom edges of the furthest one.
class QtForm : public QScrollArea, public TForm::Native {
    Q_OBJECT
public:
    explicit QtForm(const FormDefinition& definition);

    std::string caption() const override { return windowTitle().toStdString(); }
    void setCaption(const std::string& caption) override;
    int measuredTextHeight() const override { return measuredTextHeight_; }
    void whenClipboardReadable(std::function<void()> action) override;
    // Fits the font to the screen, scales the components by the measured text height and
    // starts tracking their extent.
    void loaded() override;

    // Where the components live.
    QWidget* clientArea() const { return widget(); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFont fontForScreen() const;
    void scaleComponents();
    void fitClientArea();
    void matchFrameToDesign();

    std::function<void()> onFirstActivation_;
    QRect designedFrame_;
    bool frameMatched_ = false;
    int designedFontHeight_;
    int measuredTextHeight_ = 0;
};

inline QtForm& qtForm(const TForm& form) {
    return static_cast<QtForm&>(form.native());
}
