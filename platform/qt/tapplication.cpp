#include "platform/qt/tapplication.h"

#include "core/application_title.h"
#include "core/error_text.h"
#include "platform/guarded_call.h"
#include "platform/qt/tclipboard.h"

#include <QFont>
#include <QIcon>
#include <QInputEvent>
#include <QMessageBox>
#include <QWidget>

#include <csignal>
#include <unistd.h>

namespace {

// The window font is designed for "ＭＳ Ｐゴシック"; where it is absent, IPAPGothic is the
// closest proportional Japanese gothic face that Linux distributions ship.
void mapDesignedFontFaces() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
}

// Asked to end (at log-out, or by a process manager), the program ends at once with exit code
// 0, also while it only keeps its clipboard content after the window closed.
extern "C" void endAtOnce(int) {
    _exit(0);
}

void endAtOnceOnTerminate() {
    struct sigaction action {};
    action.sa_handler = endAtOnce;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , title_(QString::fromStdString(applicationTitle(applicationFilePath().toStdString()))) {
    // The title names the program to the desktop (the window class on X11); the window's own
    // caption stays its status line.
    setApplicationName(title_);
    // Ties the windows to the installed desktop entry (its icon, the Wayland application id).
    setDesktopFileName(QStringLiteral("org.lumvex.Lumvex"));
    setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    mapDesignedFontFaces();
    endAtOnceOnTerminate();
}

TApplication::~TApplication() {
    shutDownClipboard();
}

TApplication* TApplication::current() {
    return qobject_cast<TApplication*>(instance());
}

void TApplication::Run() {
    if (mainForm_)
        mainForm_->show();
    exec();
    mainForm_.reset();
    Clipboard()->retainContent();
}

void TApplication::ShowException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, title_,
                    QString::fromStdString(errorBoxText(error.what())), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int TApplication::runGuarded(const std::function<void()>& steps) {
    return dispatchGuarded(steps) ? 0 : 1;
}

bool TApplication::dispatchGuarded(const std::function<void()>& handler) {
    return callShowingFailure(handler,
                              [this](const std::exception& error) { ShowException(error); });
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    rememberInputTime(*event);
    bool handled = false;
    dispatchGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TApplication::rememberInputTime(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (event.spontaneous())
            lastInputTime_ = static_cast<const QInputEvent&>(event).timestamp();
        break;
    default:
        break;
    }
}
