/*
 * Qt back end of the form: a scroll area whose client widget holds the components. Construction
 * sets the window to the designed outer frame and the font family. loaded() then sizes the font
 * for the screen, scales the components by the measured text height, and puts an event filter on
 * each child, so the client area keeps reaching the furthest component. event() runs a deferred
 * clipboard action on first activation and, once the window manager's frame is known, shrinks the
 * client size so the outer frame matches the design.
 */
#include "platform/qt/tform.h"

#include "core/layout_scaling.h"
#include "platform/event_dispatch.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <utility>

// The owning TForm is not used; the Qt window is built from the definition alone.
std::unique_ptr<TForm::Native> TForm::makeNative(TForm&, const FormDefinition& definition) {
    return std::make_unique<QtForm>(definition);
}

QtForm::QtForm(const FormDefinition& definition)
    : designedFrame_(definition.frame.left, definition.frame.top, definition.frame.width,
                     definition.frame.height)
    , designedFontHeight_(definition.fontHeight) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // The client widget keeps its own size instead of following the viewport, so scroll bars
    // appear while a component reaches past the edges.
    setWidgetResizable(false);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    setWidget(client);
    setCaption(definition.caption);
    QFont designedFont = font();
    designedFont.setFamily(QString::fromUtf8(definition.fontName));
    setFont(designedFont);
    // This is the designed outer frame; matchFrameToDesign later subtracts the window manager's
    // decoration from it.
    move(designedFrame_.topLeft());
    resize(designedFrame_.size());
}

void QtForm::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void QtForm::whenClipboardReadable(std::function<void()> action) {
    // Only one pending action is kept: a second call before activation replaces the first.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        onFirstActivation_ = std::move(action);
    else
        action();
}

void QtForm::loaded() {
    const QFont windowFont = fontForScreen();
    // Measured before scaling, since scaledBounds scales by this height.
    measuredTextHeight_ = QFontMetrics(windowFont).height();
    scaleComponents();
    // Set after scaling, so that self-sizing components fit their text in the final font.
    setFont(windowFont);
    // Only children that exist now get the filter; a widget added later does not refit the client
    // area.
    for (QObject* child : widget()->children())
        child->installEventFilter(this);
    fitClientArea();
}

QFont QtForm::fontForScreen() const {
    const int screenPpi = static_cast<int>(std::lround(screen()->logicalDotsPerInchY()));
    QFont windowFont = font();
    // The magnitude is taken, so a negative result sets the same pixel size as its positive.
    windowFont.setPixelSize(std::abs(scaledFontHeight(designedFontHeight_, screenPpi)));
    return windowFont;
}

void QtForm::scaleComponents() {
    // Only direct children: nested widgets move with their parents.
    for (QWidget* component : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect designed = component->geometry();
        const Bounds scaled = scaledBounds(
            {designed.x(), designed.y(), designed.width(), designed.height()}, measuredTextHeight_);
        component->setGeometry(scaled.left, scaled.top, scaled.width, scaled.height);
    }
}

void QtForm::fitClientArea() {
    // childrenRect leaves out hidden children, which is why Show and Hide also refit. For example,
    // one component at (10, 20) sized 100x30 gives a client of 110x50; with no visible child it is
    // 0x0.
    const QRect extent = widget()->childrenRect();
    widget()->resize(std::max(0, extent.x() + extent.width()),
                     std::max(0, extent.y() + extent.height()));
}

// The designed bounds are those of the outer frame. The window manager's frame is known only
// once the window is mapped, so the client size is corrected then, once.
void QtForm::matchFrameToDesign() {
    // For example, a frame of 808x627 around a client of 800x600 gives an extra of 8x27, so the
    // client is resized to the designed size minus 8x27.
    const QSize frameExtra = frameGeometry().size() - size();
    // No extra means the window is not mapped yet or has no decoration; the check runs again on
    // the next Move, Resize or Show.
    if (frameMatched_ || designedFrame_.isNull() ||
        (frameExtra.width() <= 0 && frameExtra.height() <= 0))
        return;
    // Set first, so the Resize and Move this causes do not correct the size a second time.
    frameMatched_ = true;
    resize(designedFrame_.size() - frameExtra);
    move(designedFrame_.topLeft());
}

bool QtForm::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    // The action is cleared before it runs, so it runs once even if it throws or activates the
    // window again.
    if (event->type() == QEvent::WindowActivate && onFirstActivation_)
        dispatchEvent(std::exchange(onFirstActivation_, nullptr));
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Show)
        matchFrameToDesign();
    return handled;
}

bool QtForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        fitClientArea();
        break;
    default:
        break;
    }
    // The event is never consumed; components still get it.
    return QScrollArea::eventFilter(watched, event);
}
