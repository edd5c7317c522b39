/*
 * Checks the error box raised for exceptions. An exception thrown by a component's event handler,
 * or one escaping any widget's event handling, shows a critical, application-modal box with only
 * OK, captioned with the application's title, and the program keeps running. runGuarded turns an
 * exception thrown by its step into exit code 1 after showing the box.
 */
#include "platform/exceptions.h"
#include "platform/qt/tbutton.h"
#include "platform/qt/tform.h"
#include "platform/tapplication.h"
#include "tests/support/modal_watcher.h"
#include "tests/support/test_application.h"
#include "ui/lumvex1_form.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// The defaults let a box that never appeared show up as an empty text and NoIcon in the checks.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
};

// Records the next error box and presses its OK button.
void acceptNextBox(SeenBox& seen) {
    whenModalAppears([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->windowModality()};
        box->button(QMessageBox::Ok)->click();
    });
}

// A widget whose event handling itself throws, outside any component's guard.
class ThrowingWidget : public QWidget {
protected:
    // The widget is not a component and has no handler guard of its own, so any box that appears
    // must come from a catch around event dispatch itself.
    void keyPressEvent(QKeyEvent*) override { throw EInvalidGraphic(); }
};

} // namespace

class TestErrorBox : public QObject {
    Q_OBJECT
private slots:
    void handlerExceptionShowsBox();
    void exceptionOutsideHandlersIsCaughtAroundDispatch();
    void entryReportsFailureInExitCode_data();
    void entryReportsFailureInExitCode();
};

// The text itself is the error box text's rule; here it reaches a box of the right kind.
void TestErrorBox::handlerExceptionShowsBox() {
    const QString shown = QStringLiteral("ｼｽﾃﾑ ﾘｿｰｽが足りません.");
    TForm form(form1::kForm);
    // Parented to the form, which owns it, so the test does not delete it.
    TButton& button = *new TButton(&form, form1::kButton1);
    button.OnClick = [](TObject*) { throw EOutOfResources(); };
    qtForm(form).show();
    SeenBox seen;
    acceptNextBox(seen);
    qtButton(button).click();
    QCOMPARE(seen.text, shown);
    QCOMPARE(seen.caption, QString::fromStdString(TApplication::current()->Title()));
    // The application's title is the name of the test program.
    QCOMPARE(seen.caption, QStringLiteral("tst_error_box"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    // The program goes on: the button still works.
    SeenBox again;
    acceptNextBox(again);
    qtButton(button).click();
    QCOMPARE(again.text, shown);
}

void TestErrorBox::exceptionOutsideHandlersIsCaughtAroundDispatch() {
    ThrowingWidget widget;
    widget.show();
    SeenBox seen;
    acceptNextBox(seen);
    QTest::keyClick(&widget, Qt::Key_A);
    // This is the same text the clipboard tests expect for unreadable data, raised here by
    // EInvalidGraphic.
    QCOMPARE(seen.text, QStringLiteral("未対応のｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾃﾞｰﾀです."));
}

void TestErrorBox::entryReportsFailureInExitCode_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("steps succeed") << false << 0;
    QTest::newRow("a step throws") << true << 1;
}

// The box is armed only for the failing row. The throw must stop the rest of the step and make
// runGuarded return 1, while a step that completes returns 0 and shows no box, which leaves
// seen.text empty.
void TestErrorBox::entryReportsFailureInExitCode() {
    QFETCH(bool, fails);
    QFETCH(int, exitCode);
    SeenBox seen;
    if (fails)
        acceptNextBox(seen);
    bool laterStepRan = false;
    const int result = TApplication::current()->runGuarded([&] {
        if (fails)
            throw EOutOfResources();
        laterStepRan = true;
    });
    QCOMPARE(result, exitCode);
    QCOMPARE(laterStepRan, !fails);
    QCOMPARE(seen.text.isEmpty(), !fails);
}

LUMVEX_WIDGET_TEST_MAIN(TestErrorBox)
#include "tst_error_box.moc"
