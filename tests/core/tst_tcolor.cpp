#include "core/tcolor.h"

#include <QTest>

class TestTColor : public QObject {
    Q_OBJECT
private slots:
    void channels_data();
    void channels();
};

void TestTColor::channels_data() {
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("pure red") << TColor{0x0000FF} << 255 << 0 << 0;
    QTest::newRow("pure green") << TColor{0x00FF00} << 0 << 255 << 0;
    QTest::newRow("pure blue") << TColor{0xFF0000} << 0 << 0 << 255;
    QTest::newRow("mixed") << TColor{0x000A05} << 5 << 10 << 0;
    QTest::newRow("high byte ignored") << TColor{0x12345678} << 0x78 << 0x56 << 0x34;
    QTest::newRow("invalid reads as white") << CLR_INVALID << 255 << 255 << 255;
}

void TestTColor::channels() {
    QFETCH(TColor, colour);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QCOMPARE(redOf(colour), red);
    QCOMPARE(greenOf(colour), green);
    QCOMPARE(blueOf(colour), blue);
    QCOMPARE(rgbColour(red, green, blue), visibleColour(colour));
}

QTEST_APPLESS_MAIN(TestTColor)
#include "tst_tcolor.moc"
