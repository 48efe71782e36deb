// The one integer conversion of field texts, and the error it raises for a
// text that is no whole number.
#include "common/errors.h"

#include <QTest>

class TestIntegerConversion : public QObject {
    Q_OBJECT
private slots:
    void integerConversion_data();
    void integerConversion();
};

// Each row gives a text, whether it converts, and the value expected; failing rows carry 0, which
// the test never reads.
void TestIntegerConversion::integerConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "16" << true << 16;
    QTest::newRow("negative") << "-5" << true << -5;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("leading blanks") << "  3" << true << 3;
    // A leading $ marks hexadecimal, so 1F gives 16 + 15 = 31.
    QTest::newRow("hex") << "$1F" << true << 31;
    // The lowest int goes through a long long literal, because 2147483648 does not fit in an int
    // before the minus is applied.
    QTest::newRow("lowest") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
    // Blanks are accepted before the digits but not after them.
    QTest::newRow("trailing blank") << "3 " << false << 0;
    QTest::newRow("letter") << "1x" << false << 0;
    QTest::newRow("too large") << "2147483648" << false << 0;
}

void TestIntegerConversion::integerConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    if (ok) {
        QCOMPARE(strToInt(text), value);
        return;
    }
    // A failing text must raise ConvertError, whose message quotes the text exactly as given.
    try {
        strToInt(text);
        QFAIL("no conversion error");
    } catch (const ConvertError& error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

QTEST_GUILESS_MAIN(TestIntegerConversion)
#include "test_integer_conversion.moc"
