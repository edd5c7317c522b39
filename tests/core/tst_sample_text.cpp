#include "core/sample_text.h"

#include <QTest>

class TestSampleText : public QObject {
    Q_OBJECT
private slots:
    void readout_data();
    void readout();
    void clipboardText_data();
    void clipboardText();
};

void TestSampleText::readout_data() {
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("black") << TColor{0} << "RGB:0,0,0";
    QTest::newRow("pure red") << rgbColour(255, 0, 0) << "RGB:255,0,0";
    QTest::newRow("no leading zeros") << rgbColour(5, 10, 0) << "RGB:5,10,0";
    QTest::newRow("outside the image") << CLR_INVALID << "RGB:255,255,255";
}

void TestSampleText::readout() {
    QFETCH(TColor, colour);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(readoutText(colour)), text);
}

void TestSampleText::clipboardText_data() {
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("black") << TColor{0} << "#000000";
    QTest::newRow("pure red") << rgbColour(255, 0, 0) << "#ff0000";
    QTest::newRow("lower-case two digits each") << rgbColour(5, 171, 0x1F) << "#05ab1f";
    QTest::newRow("outside the image") << CLR_INVALID << "#ffffff";
}

void TestSampleText::clipboardText() {
    QFETCH(TColor, colour);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(sampleClipboardText(colour)), text);
}

QTEST_APPLESS_MAIN(TestSampleText)
#include "tst_sample_text.moc"
