#include "core/status_line.h"

#include <QTest>

class TestStatusLine : public QObject {
    Q_OBJECT
private slots:
    void percent_data();
    void percent();
    void title();
    void pacing_data();
    void pacing();
    void pacerReportsOncePerInterval_data();
    void pacerReportsOncePerInterval();
};

void TestStatusLine::percent_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");
    QTest::newRow("first row") << 0 << 200 << 0;
    QTest::newRow("row 75 of 200 truncates") << 75 << 200 << 37;
    QTest::newRow("last row never 100") << 199 << 200 << 99;
    QTest::newRow("one row") << 0 << 1 << 0;
    QTest::newRow("tall image, no overflow") << 30000000 << 40000000 << 75;
}

void TestStatusLine::percent() {
    QFETCH(int, row);
    QFETCH(int, height);
    QFETCH(int, expected);
    QCOMPARE(progressPercent(row, height), expected);
}

void TestStatusLine::title() {
    QCOMPARE(QString::fromStdString(progressTitle(37)), QStringLiteral("brenip - 37%"));
    QCOMPARE(QString::fromStdString(progressTitle(0)), QString::fromLatin1(kReplaceStartedTitle));
}

void TestStatusLine::pacing_data() {
    QTest::addColumn<quint32>("last");
    QTest::addColumn<quint32>("now");
    QTest::addColumn<bool>("due");
    QTest::newRow("just started") << 5000u << 5000u << false;
    QTest::newRow("exactly the interval") << 5000u << 6000u << false;
    QTest::newRow("past the interval") << 5000u << 6001u << true;
    QTest::newRow("near the wrap, not yet") << 0xFFFFFF00u << 0xFFFFFF10u << false;
    QTest::newRow("across the wrap, not yet") << 0xFFFFFF00u << 0x00000100u << false;
    QTest::newRow("across the wrap, past") << 0xFFFFFF00u << 0x000002E9u << true;
}

void TestStatusLine::pacing() {
    QFETCH(quint32, last);
    QFETCH(quint32, now);
    QFETCH(bool, due);
    QCOMPARE(progressDue(now, last), due);
}

// The pacer is made from lambdas, as callers write it: it must not keep references to the
// temporary functions they become.
void TestStatusLine::pacerReportsOncePerInterval_data() {
    QTest::addColumn<QList<quint32>>("clock"); // the first reading starts the scan
    QTest::addColumn<QList<int>>("reported");  // percentages, one check per row of 100
    QTest::newRow("quick scan") << QList<quint32>{0, 10, 20, 30} << QList<int>{};
    QTest::newRow("one interval") << QList<quint32>{0, 500, 1001, 1002, 1500} << QList<int>{1};
    QTest::newRow("new mark is the clock read again")
        << QList<quint32>{0, 1001, 2100, 2200, 3101, 3102} << QList<int>{0, 2};
}

void TestStatusLine::pacerReportsOncePerInterval() {
    QFETCH(QList<quint32>, clock);
    QFETCH(QList<int>, reported);
    qsizetype reading = 0;
    QList<int> seen;
    ProgressPacer pacer([&] { return clock.at(reading++); },
                        [&](int percent) { seen.append(percent); });
    for (int row = 0; reading < clock.size(); ++row)
        pacer.check(row, 100);
    QCOMPARE(seen, reported);
}

QTEST_APPLESS_MAIN(TestStatusLine)
#include "tst_status_line.moc"
