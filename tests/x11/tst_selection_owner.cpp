// The X11 clipboard owner on its own, with no window: beside a clipboard manager and another
// program that takes the clipboard at chosen moments, over many rounds. Runs on a private
// X server (on_xvfb.sh).
#include "platform/x11/selection_owner.h"
#include "x_peer.h"

#include <QTest>

#include <sys/resource.h>

#include <filesystem>
#include <future>
#include <random>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<XPeer::ManagerRole>)

namespace {

const QByteArray kCopy = QByteArrayLiteral("the picture lumvex placed");
const QByteArray kLater = QByteArrayLiteral("another program's later copy");

ClipboardContent png(std::shared_future<QByteArray> bytes) {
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
// also after the program has given up waiting for it and taken the clipboard back.
void TestSelectionOwner::handOverToManager_data() {
    QTest::addColumn<XPeer::ManagerRole>("manager");
    QTest::newRow("answers SAVE_TARGETS") << XPeer::ManagerRole{.answersSaveTargets = true};
    QTest::newRow("takes over at once") << XPeer::ManagerRole{};
    QTest::newRow("takes over after 400 ms") << XPeer::ManagerRole{.takeOverDelay = 400ms};
    QTest::newRow("takes over after 2 s") << XPeer::ManagerRole{.takeOverDelay = 2s};
    QTest::newRow("takes over after the program took it back")
        << XPeer::ManagerRole{.takeOverDelay = 6s};
}

void TestSelectionOwner::handOverToManager() {
    QFETCH(XPeer::ManagerRole, manager);
    XPeer clipboardManager(manager);
    auto owner = XcbSelectionOwner::open();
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
