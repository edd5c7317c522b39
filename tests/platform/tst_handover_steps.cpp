/*
 * Table test for nextHandOverStep. Each row gives a hand-over state and a view of what was
 * observed (who holds the clipboard, the manager's answer, timeouts, reclaim tries, read-back,
 * transfers under way, a lost connection), together with the next state and action expected. Views
 * are built from a holder and at most a couple of changed fields, so each row shows the one
 * observation that decides the step. Rows cover every state named in HandOverState.
 */
#include "platform/x11/handover_steps.h"

#include <QTest>

Q_DECLARE_METATYPE(HandOverState)
Q_DECLARE_METATYPE(HandOverView)
Q_DECLARE_METATYPE(HandOverStep)

namespace {

using S = HandOverState;
using A = HandOverAction;
using H = ClipboardHolder;

// A default view with only the holder set.
HandOverView holder(H who) {
    HandOverView view;
    view.holder = who;
    return view;
}

// Copies the view, applies the change and returns the copy. Captureless lambdas convert to the
// function pointer it takes.
HandOverView with(HandOverView view, void (*change)(HandOverView&)) {
    change(view);
    return view;
}

} // namespace

// The hand-over's transitions that decide whether a copy can be lost: the program ends only
// when the content is safe with a manager or replaced, and otherwise serves or tries again.
class TestHandOverSteps : public QObject {
    Q_OBJECT
private slots:
    void step_data();
    void step();
};

void TestHandOverSteps::step_data() {
    QTest::addColumn<HandOverState>("state");
    QTest::addColumn<HandOverView>("view");
    QTest::addColumn<HandOverStep>("expected");
    const HandOverView us = holder(H::Us);
    QTest::newRow("asking, nothing yet")
        << S::AskingManager << us << HandOverStep{S::AskingManager};
    QTest::newRow("asking, saved")
        << S::AskingManager << with(us, [](HandOverView& v) { v.managerSaved = true; })
        << HandOverStep{S::Draining};
    // Differs from "nothing yet" only by managerSaved set to false, yet the step differs: the view
    // must tell an unanswered request from a refusal.
    QTest::newRow("asking, refused")
        << S::AskingManager << with(us, [](HandOverView& v) { v.managerSaved = false; })
        << HandOverStep{S::Serving};
    QTest::newRow("asking, whole copy made")
        << S::AskingManager << with(us, [](HandOverView& v) { v.managerHasWholeCopy = true; })
        << HandOverStep{S::LettingGo, A::LetGo};
    QTest::newRow("asking, manager took it")
        << S::AskingManager << holder(H::Manager) << HandOverStep{S::ReadingBack, A::ReadBack};
    // Another program's copy replacing ours and the content being withdrawn both lead straight to
    // draining, since nothing of ours is left to hand over.
    QTest::newRow("asking, replaced by another copy")
        << S::AskingManager << holder(H::Other) << HandOverStep{S::Draining};
    QTest::newRow("asking, withdrawn")
        << S::AskingManager << holder(H::Nobody) << HandOverStep{S::Draining};
    QTest::newRow("asking, no answer in time")
        << S::AskingManager << with(us, [](HandOverView& v) { v.timedOut = true; })
        << HandOverStep{S::Serving};
    QTest::newRow("letting go, not yet taken")
        << S::LettingGo << holder(H::Nobody) << HandOverStep{S::LettingGo};
    QTest::newRow("letting go, manager took it")
        << S::LettingGo << holder(H::Manager) << HandOverStep{S::ReadingBack, A::ReadBack};
    QTest::newRow("letting go, nobody took it")
        << S::LettingGo << with(holder(H::Nobody), [](HandOverView& v) { v.timedOut = true; })
        << HandOverStep{S::AskingManager, A::Reclaim};
    // Same as the row before except mayReclaim is false: the reclaim still happens, but the next
    // state is serving rather than asking again.
    QTest::newRow("letting go, nobody took it, no tries left")
        << S::LettingGo
        << with(holder(H::Nobody),
                [](HandOverView& v) {
                    v.timedOut = true;
                    v.mayReclaim = false;
                })
        << HandOverStep{S::Serving, A::Reclaim};
    QTest::newRow("read back the same")
        << S::ReadingBack
        << with(holder(H::Manager), [](HandOverView& v) { v.readBackMatched = true; })
        << HandOverStep{S::Draining};
    // With the manager still holding the clipboard, bytes read back that differ lead to a reclaim
    // and a new request.
    QTest::newRow("read back other bytes")
        << S::ReadingBack
        << with(holder(H::Manager), [](HandOverView& v) { v.readBackMatched = false; })
        << HandOverStep{S::AskingManager, A::Reclaim};
    // The same mismatch no longer matters once another program holds the clipboard.
    QTest::newRow("read back, but another program copied meanwhile")
        << S::ReadingBack
        << with(holder(H::Other), [](HandOverView& v) { v.readBackMatched = false; })
        << HandOverStep{S::Draining};
    QTest::newRow("serving") << S::Serving << us << HandOverStep{S::Serving};
    QTest::newRow("serving, replaced")
        << S::Serving << holder(H::Other) << HandOverStep{S::Draining};
    QTest::newRow("draining, transfer under way")
        << S::Draining << with(us, [](HandOverView& v) { v.transfersUnderWay = true; })
        << HandOverStep{S::Draining};
    QTest::newRow("draining, done") << S::Draining << us << HandOverStep{S::Done};
    // Starts from serving while we still hold the clipboard, yet ends the hand-over at once.
    QTest::newRow("connection lost")
        << S::Serving << with(us, [](HandOverView& v) { v.connectionLost = true; })
        << HandOverStep{S::Done};
}

void TestHandOverSteps::step() {
    QFETCH(HandOverState, state);
    QFETCH(HandOverView, view);
    QFETCH(HandOverStep, expected);
    const HandOverStep step = nextHandOverStep(state, view);
    // States are compared by their names from handOverStateName, so a failure reports readable
    // states.
    QCOMPARE(handOverStateName(step.next), handOverStateName(expected.next));
    QCOMPARE(step.action, expected.action);
}

QTEST_APPLESS_MAIN(TestHandOverSteps)
#include "tst_handover_steps.moc"
