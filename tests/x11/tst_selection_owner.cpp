// The X11 clipboard owner on its own, with no window: beside a clipboard manager and another
// program that takes the clipboard at chosen moments, over many rounds. Runs on a private
// X server (on_xvfb.sh).
#include "platform/x11/selection_owner.h"
#include "x_peer.h"
#include "x_requestor.h"

#include <QTest>

#include <sys/resource.h>

#include <filesystem>
#include <future>
#include <random>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<XPeer::ManagerRole>)
Q_DECLARE_METATYPE(XcbOwnerTimeouts)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

const QByteArray kCopy = QByteArrayLiteral("the picture lumvex placed");
const QByteArray kNext = QByteArrayLiteral("the picture lumvex placed next");
const QByteArray kLater = QByteArrayLiteral("another program's later copy");
// More than one request can carry: sent by INCR.
const QByteArray kLarge(4 << 20, 'L');

std::shared_future<QByteArray> readyBytes(QByteArray bytes) {
    std::promise<QByteArray> made;
    made.set_value(std::move(bytes));
    return made.get_future().share();
}

XcbContent png(std::shared_future<QByteArray> bytes) {
    return {QStringLiteral("image/png"), std::move(bytes)};
}

// Runs the hand-over on a thread of its own, as the program does once its window has closed.
class Retaining {
public:
    explicit Retaining(XcbSelectionOwner& owner)
        : done_(std::async(std::launch::async, [&owner] { owner.retainUntilTakenOver(); })) {}
    ~Retaining() { done_.wait(); }

    // A bound for a wait that should end, generous for a busy machine.
    bool ended(std::chrono::seconds within = 60s) {
        return done_.wait_for(within) == std::future_status::ready;
    }
    bool stillServing() { return done_.wait_for(0s) != std::future_status::ready; }

private:
    std::future<void> done_;
};

bool eventually(const std::function<bool()>& check, std::chrono::seconds within = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

} // namespace

class TestSelectionOwner : public QObject {
    Q_OBJECT
private slots:
    void anotherProgramTakesTheClipboardDuringTheHandOver_data();
    void anotherProgramTakesTheClipboardDuringTheHandOver();
    void handOverToManager_data();
    void handOverToManager();
    void spoiltCopiesKeepTheProgramServing();
    void stalledTransferEndsTheHandOver();
    void requestsOlderThanTheClaimAreRefused_data();
    void requestsOlderThanTheClaimAreRefused();
    void multipleRefusesWhatNeedsIncr_data();
    void multipleRefusesWhatNeedsIncr();
    void failedEncodingIsWithdrawn_data();
    void failedEncodingIsWithdrawn();
    void noWakePipeNoOwner();
};

// Whatever moment another program takes the clipboard at, the hand-over ends without a crash
// or a race, and leaves that program's copy on the clipboard.
void TestSelectionOwner::anotherProgramTakesTheClipboardDuringTheHandOver_data() {
    QTest::addColumn<std::optional<XPeer::ManagerRole>>("manager");
    QTest::newRow("no manager") << std::optional<XPeer::ManagerRole>{};
    QTest::newRow("manager that never answers")
        << std::optional<XPeer::ManagerRole>{XPeer::ManagerRole{}};
    QTest::newRow("manager that answers")
        << std::optional<XPeer::ManagerRole>{XPeer::ManagerRole{.answersSaveTargets = true}};
}

void TestSelectionOwner::anotherProgramTakesTheClipboardDuringTheHandOver() {
    QFETCH(std::optional<XPeer::ManagerRole>, manager);
    std::optional<XPeer> clipboardManager;
    if (manager)
        clipboardManager.emplace(*manager);
    XPeer other;
    std::minstd_rand random(42);
    for (int round = 0; round < 200; ++round) {
        auto owner = XcbSelectionOwner::open();
        // A manager's take-over left from the round before may land after the claim: the claim
        // is then refused, as it must be, and made again.
        bool claimed = false;
        for (int attempt = 0; attempt < 10 && !claimed; ++attempt)
            claimed = owner->claim(png(readyBytes(kCopy)), XCB_CURRENT_TIME);
        QVERIFY(claimed);
        const auto delay = std::chrono::microseconds(random() % 3000);
        Retaining retaining(*owner);
        std::this_thread::sleep_for(delay);
        other.own(kLater);
        QVERIFY2(retaining.ended(), qPrintable(QStringLiteral("round %1").arg(round)));
        // The later copy replaced it, or a manager put back what it had: never taken back.
        const xcb_window_t holder = other.clipboardOwner();
        QVERIFY(holder == other.window() ||
                (clipboardManager && holder == clipboardManager->window()));
    }
}

// The program ends once a manager serves the same bytes, however late it takes the clipboard:
// also after the program has given up waiting for it and taken the clipboard back. The
// program's own waits are far longer than the managers' delays but for the row that means its
// wait to run out.
void TestSelectionOwner::handOverToManager_data() {
    QTest::addColumn<XPeer::ManagerRole>("manager");
    QTest::addColumn<XcbOwnerTimeouts>("timeouts");
    QTest::newRow("answers SAVE_TARGETS")
        << XPeer::ManagerRole{.answersSaveTargets = true} << XcbOwnerTimeouts{};
    QTest::newRow("takes over at once") << XPeer::ManagerRole{} << XcbOwnerTimeouts{};
    QTest::newRow("takes over after 40 ms")
        << XPeer::ManagerRole{.takeOverDelay = 40ms} << XcbOwnerTimeouts{};
    QTest::newRow("takes over after 200 ms")
        << XPeer::ManagerRole{.takeOverDelay = 200ms} << XcbOwnerTimeouts{};
    QTest::newRow("takes over after the program took it back")
        << XPeer::ManagerRole{.restoresLate = true} << XcbOwnerTimeouts{.takeOver = 10ms};
}

void TestSelectionOwner::handOverToManager() {
    QFETCH(XPeer::ManagerRole, manager);
    QFETCH(XcbOwnerTimeouts, timeouts);
    XPeer clipboardManager(manager);
    auto owner = XcbSelectionOwner::open(timeouts);
    QVERIFY(owner->claim(png(readyBytes(kCopy)), XCB_CURRENT_TIME));
    Retaining retaining(*owner);
    QVERIFY(retaining.ended());
    if (!manager.answersSaveTargets)
        QCOMPARE(clipboardManager.clipboardOwner(), clipboardManager.window());
    owner.reset(); // the program has ended
    QCOMPARE(clipboardManager.pasted(), kCopy);
}

// A manager whose copy does not read back the same never ends the program: it takes the
// clipboard back, and serves until another program copies.
void TestSelectionOwner::spoiltCopiesKeepTheProgramServing() {
    XPeer clipboardManager(XPeer::ManagerRole{.spoilsCopy = true});
    XPeer other;
    auto owner = XcbSelectionOwner::open();
    QVERIFY(owner->claim(png(readyBytes(kCopy)), XCB_CURRENT_TIME));
    Retaining retaining(*owner);
    // Each try offers the content anew; after the last the program serves it itself.
    QVERIFY(eventually([&] { return clipboardManager.takeOvers() == kHandOverTries; }));
    QVERIFY(eventually([&] {
        const xcb_window_t holder = other.clipboardOwner();
        return holder != clipboardManager.window() && holder != XCB_WINDOW_NONE &&
               other.pasted() == kCopy;
    }));
    QVERIFY(retaining.stillServing());
    other.own(kLater);
    QVERIFY(retaining.ended());
    QCOMPARE(other.pasted(), kLater);
}

// A requestor that stops reading a large transfer keeps the program only until the transfer is
// given up on.
void TestSelectionOwner::stalledTransferEndsTheHandOver() {
    XRequestor requestor;
    XPeer other;
    auto owner = XcbSelectionOwner::open({.transferStall = 50ms});
    QVERIFY(owner->claim(png(readyBytes(kLarge)), XCB_CURRENT_TIME));
    const auto started = requestor.request(requestor.atom("image/png"));
    QVERIFY(started && started->type == requestor.atom("INCR"));
    Retaining retaining(*owner);
    other.own(kLater);
    QVERIFY(retaining.ended());
}

// A request made before the present claim asks for what the clipboard held then, which this
// owner no longer has, though the same window of it holds the clipboard for both claims: it is
// refused. One made at the claim or at CurrentTime gets the present content.
void TestSelectionOwner::requestsOlderThanTheClaimAreRefused_data() {
    QTest::addColumn<std::optional<int>>("msBeforeTheClaim"); // none: at CurrentTime
    QTest::addColumn<bool>("served");
    QTest::newRow("before the claim") << std::optional<int>(1) << false;
    QTest::newRow("at the claim") << std::optional<int>(0) << true;
    QTest::newRow("at CurrentTime") << std::optional<int>() << true;
}

void TestSelectionOwner::requestsOlderThanTheClaimAreRefused() {
    QFETCH(std::optional<int>, msBeforeTheClaim);
    QFETCH(bool, served);
    XRequestor requestor;
    auto owner = XcbSelectionOwner::open();
    const xcb_timestamp_t first = requestor.serverTime();
    QVERIFY(owner->claim(png(readyBytes(kCopy)), first));
    xcb_timestamp_t claimed = first;
    QVERIFY(eventually([&] { return (claimed = requestor.serverTime()) != first; }));
    QVERIFY(owner->claim(png(readyBytes(kNext)), claimed));
    const auto answer = requestor.request(requestor.atom("image/png"),
                                          msBeforeTheClaim ? claimed - *msBeforeTheClaim
                                                           : xcb_timestamp_t(XCB_CURRENT_TIME));
    QCOMPARE(answer.has_value(), served);
    if (served)
        QCOMPARE(answer->bytes, kNext);
}

// Each pair of MULTIPLE is written as the answer is sent: data that needs INCR has that pair
// refused, and no transfer is started for it, while the other pairs are still served.
void TestSelectionOwner::multipleRefusesWhatNeedsIncr_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("served");
    QTest::newRow("fits one request") << kCopy << true;
    QTest::newRow("needs INCR") << kLarge << false;
}

void TestSelectionOwner::multipleRefusesWhatNeedsIncr() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, served);
    XRequestor requestor;
    auto owner = XcbSelectionOwner::open();
    QVERIFY(owner->claim(png(readyBytes(bytes)), XCB_CURRENT_TIME));
    const xcb_atom_t image = requestor.atom("image/png");
    const xcb_atom_t targets = requestor.atom("TARGETS");
    const xcb_atom_t imageInto = requestor.atom("_TEST_IMAGE");
    const xcb_atom_t targetsInto = requestor.atom("_TEST_TARGETS");
    const auto pairs = requestor.requestMultiple({image, imageInto, targets, targetsInto});
    QVERIFY(pairs && pairs->size() == 4);
    QCOMPARE(pairs->at(1), served ? imageInto : xcb_atom_t(XCB_ATOM_NONE));
    QCOMPARE(pairs->at(3), targetsInto);
    const auto written = requestor.property(imageInto);
    QCOMPARE(written.has_value(), served);
    if (served)
        QCOMPARE(written->bytes, bytes);
}

// Bytes that cannot be made leave the clipboard, also once the window has closed and no event
// loop runs: the program then ends instead of claiming a copy that no one can read.
void TestSelectionOwner::failedEncodingIsWithdrawn_data() {
    QTest::addColumn<std::optional<XPeer::ManagerRole>>("manager");
    QTest::newRow("no manager") << std::optional<XPeer::ManagerRole>{};
    QTest::newRow("manager that copies everything")
        << std::optional<XPeer::ManagerRole>{XPeer::ManagerRole{}};
}

void TestSelectionOwner::failedEncodingIsWithdrawn() {
    QFETCH(std::optional<XPeer::ManagerRole>, manager);
    std::optional<XPeer> clipboardManager;
    if (manager)
        clipboardManager.emplace(*manager);
    XPeer reader;
    auto owner = XcbSelectionOwner::open();
    std::promise<QByteArray> encoding;
    QVERIFY(owner->claim(png(encoding.get_future().share()), XCB_CURRENT_TIME));
    Retaining retaining(*owner);
    encoding.set_exception(std::make_exception_ptr(std::bad_alloc()));
    owner->contentSettled();
    QVERIFY(retaining.ended());
    QVERIFY(eventually([&] { return reader.clipboardOwner() == XCB_WINDOW_NONE; }));
    QCOMPARE(reader.pasted(), std::nullopt);
}

// Without a pipe to wake its thread the owner could never be stopped: there is none then, and
// the program falls back to Qt's clipboard.
void TestSelectionOwner::noWakePipeNoOwner() {
    rlimit before{};
    getrlimit(RLIMIT_NOFILE, &before);
    // Room for the connection's one descriptor below the limit, none for a pipe's two.
    int limit = 0;
    for (int free = 0; free < 1; ++limit)
        free += !std::filesystem::exists("/proc/self/fd/" + std::to_string(limit));
    rlimit tight = before;
    tight.rlim_cur = limit;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
    auto owner = XcbSelectionOwner::open();
    setrlimit(RLIMIT_NOFILE, &before);
    QVERIFY(!owner);
}

QTEST_GUILESS_MAIN(TestSelectionOwner)
#include "tst_selection_owner.moc"
