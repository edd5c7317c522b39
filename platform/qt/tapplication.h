#pragma once

#include "platform/tapplication.h"

#include <QApplication>

// The application over Qt: a QApplication whose notify() runs every event through
// dispatchEvent(), so that whatever escapes an event reaches the error box, not Qt. It
// remembers the time of the user's last input, which X11 clipboard writes are made with.
class QtApplication : public QApplication, public TApplication::Native {
    Q_OBJECT
public:
    QtApplication(int& argc, char** argv);
    ~QtApplication() override;

    static QtApplication* current();

    std::string executablePath() const override;
    void run(TForm* mainForm) override;
    void windowsClosed() override;
    void showErrorBox(const std::string& title, const std::string& text) noexcept override;
    void handlerEnded() noexcept override {}

    bool notify(QObject* receiver, QEvent* event) override;

    // The window system's time stamp of the last key or mouse event from the user; 0 before
    // the first. On X11 it is the server time a clipboard write is made with.
    quint64 lastInputTime() const { return lastInputTime_; }

private:
    void rememberInputTime(const QEvent& event);

    quint64 lastInputTime_ = 0;
};
