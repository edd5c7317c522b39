/*
 * Feeds a WholeCopyTracker a sequence of requests and finished transfers, each by client and
 * target, and checks whether the manager counts as holding a whole copy. The tracker is given four
 * data targets in order, plus TARGETS as a target kept apart from them. In the rows, a whole copy
 * needs the ordered targets asked for by the manager, beginning with TIMESTAMP, with the last one
 * completed. A target outside both lists starts over, and other clients' completions do not count.
 */
#include "platform/x11/whole_copy_tracker.h"

#include <QTest>

#include <vector>

namespace {

// Stand-ins for the atoms: TIMESTAMP, SAVE_TARGETS, two data targets, TARGETS, and one that is
// not offered.
enum : std::uint32_t { Timestamp = 1, SaveTargets, Png, Text, Targets, Other };
// Client ids for the manager and for some other reader.
constexpr std::uint32_t manager = 0x600000;
constexpr std::uint32_t reader = 0xA00000;

// One event: a client asking for a target, or that target's transfer ending.
struct Step {
    std::uint32_t client;
    std::uint32_t target;
    bool completed = false; // the transfer of that target ended, else it was asked for
};

} // namespace

class TestWholeCopyTracker : public QObject {
    Q_OBJECT
private slots:
    void wholeCopy_data();
    void wholeCopy();
};

void TestWholeCopyTracker::wholeCopy_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<bool>("whole");
    const Step timestamp{manager, Timestamp}, save{manager, SaveTargets}, png{manager, Png},
        text{manager, Text}, pngDone{manager, Png, true}, textDone{manager, Text, true},
        targets{manager, Targets};
    QTest::newRow("every target in order, the last to its end")
        << std::vector<Step>{targets, timestamp, save, png, pngDone, text, textDone} << true;
    QTest::newRow("the last target asked for, not yet fetched")
        << std::vector<Step>{timestamp, save, png, pngDone, text} << false;
    QTest::newRow("a copy of the picture alone, as a history keeps it")
        << std::vector<Step>{targets, png, pngDone, text, textDone} << false;
    QTest::newRow("a target left out")
        << std::vector<Step>{timestamp, png, pngDone, text, textDone} << false;
    QTest::newRow("a target not offered starts over")
        << std::vector<Step>{timestamp, save, Step{manager, Other}, png, pngDone, text, textDone}
        << false;
    // After the unoffered target, the sequence counts again from the second TIMESTAMP, and the
    // final text completion makes it whole.
    QTest::newRow("started over from TIMESTAMP")
        << std::vector<Step>{timestamp, Step{manager, Other}, timestamp, save, png, text, textDone}
        << true;
    // Ends with an unoffered target after completion, which no longer counts as whole.
    QTest::newRow("an earlier content's copy still under way, after the whole copy")
        << std::vector<Step>{timestamp, save, png, text, textDone, Step{manager, Other}} << false;
    QTest::newRow("the whole copy asked for again, as some managers do")
        << std::vector<Step>{timestamp, save, png, text, textDone, text, textDone} << true;
    // The manager's text is never completed, and the reader's completion of text does not stand in
    // for it.
    QTest::newRow("another client's requests do not count")
        << std::vector<Step>{timestamp, save, Step{reader, Png},
                             png,       text, Step{reader, Text, true}}
        << false;
}

void TestWholeCopyTracker::wholeCopy() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(bool, whole);
    // The first list is the expected order. TARGETS, in the second, may come before it, as in the
    // first row.
    WholeCopyTracker tracker({Timestamp, SaveTargets, Png, Text}, {Targets});
    for (const Step& step : steps) {
        if (step.completed)
            tracker.completed(step.client, step.target);
        else
            tracker.requested(step.client, step.target);
    }
    // Asks only about the manager, so the reader's events serve only to be ignored.
    QCOMPARE(tracker.hasWholeCopy(manager), whole);
}

QTEST_APPLESS_MAIN(TestWholeCopyTracker)
#include "tst_whole_copy_tracker.moc"
