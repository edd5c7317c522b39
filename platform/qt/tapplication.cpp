#include "platform/qt/tapplication.h"

#include "core/application_title.h"
#include "platform/event_dispatch.h"
#include "platform/qt/tclipboard.h"
#include "platform/qt/tform.h"

#include <QFont>
#include <QIcon>
#include <QInputEvent>
#include <QMessageBox>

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

std::unique_ptr<TApplication::Native> TApplication::makeNative(int& argc, char** argv) {
    return std::make_unique<QtApplication>(argc, argv);
}

QtApplication::QtApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    // The title names the program to the desktop (the window class on X11); the window's own
    // caption stays its status line.
    setApplicationName(QString::fromStdString(applicationTitle(executablePath())));
    // Ties the windows to the installed desktop entry (its icon, the Wayland application id).
    setDesktopFileName(QStringLiteral("org.lumvex.Lumvex"));
    setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    mapDesignedFontFaces();
    endAtOnceOnTerminate();
}

QtApplication::~QtApplication() {
    shutDownClipboard();
}

QtApplication* QtApplication::current() {
    return qobject_cast<QtApplication*>(instance());
}

std::string QtApplication::executablePath() const {
    return applicationFilePath().toStdString();
}

void QtApplication::run(TForm* mainForm) {
    if (mainForm)
        qtForm(*mainForm).show();
    exec();
}

void QtApplication::windowsClosed() {
    qtClipboard().retainContent();
}

void QtApplication::showErrorBox(const std::string& title, const std::string& text) noexcept {
    try {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                        QString::fromStdString(text), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    } catch (...) {
        // Nothing is left to show it with.
    }
}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    rememberInputTime(*event);
    bool handled = false;
    dispatchEvent([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void QtApplication::rememberInputTime(const QEvent& event) {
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
