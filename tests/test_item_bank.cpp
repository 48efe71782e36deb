// The item bank: texts, the scoring key, and how it fills both slots.
#include "questionnaire/item_bank.h"
#include "common/windows1250.h"
#include "scoring/scoring.h"
#include "scoring/scoring_key.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestItemBank : public QObject {
    Q_OBJECT

private slots:
    void scoringKey_data();
    void scoringKey();
    void eachSegmentHasEightItems();
    void fixedRows_data();
    void fixedRows();
    void onlyCommaItemsDifferBetweenSlots();
    void textsFitTheRecordAndTheCodePage();
    void fillResetsBothSlots();
};

// The item table is indexed from 0 while items are numbered from 1, hence n - 1.
static QString ownText(int n) { return QString::fromUtf16(itemTable()[n - 1].own); }
static QString guestText(int n) { return QString::fromUtf16(itemTable()[n - 1].guest); }

// Each row gives sixteen consecutive items starting at first and their segment letters in
// capitals.
void TestItemBank::scoringKey_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QByteArray>("letters");

    QTest::newRow("1-16") << 1 << QByteArray("EMFMOACAICKNFOKP");
    QTest::newRow("17-32") << 17 << QByteArray("IADFGIMAEDFDNIHG");
    QTest::newRow("33-48") << 33 << QByteArray("IBKLPBKLJPBLCBIO");
    QTest::newRow("49-64") << 49 << QByteArray("KFAJLADEDAIPGHOB");
    QTest::newRow("65-80") << 65 << QByteArray("OICGGLKEPHBOACFP");
    QTest::newRow("81-96") << 81 << QByteArray("PLLKMKLNGCFMMDJJ");
    QTest::newRow("97-112") << 97 << QByteArray("HJEPCNGJEHDFCMJH");
    QTest::newRow("113-128") << 113 << QByteArray("OHMNDENBHJOENGNB");
}

void TestItemBank::scoringKey()
{
    QFETCH(int, first);
    QFETCH(QByteArray, letters);

    ExamRecord record;
    FillItemBank(record);
    for (int i = 0; i < letters.size(); ++i) {
        const int n = first + i;
        // Lowered by offset, so 'E' becomes 'e'.
        const char expected = char(letters[i] - 'A' + 'a');
        // Also checks the table is in item order, entry n - 1 holding number n.
        QCOMPARE(itemTable()[n - 1].number, n);
        QCOMPARE(record.item(ExamSlot::Own, n).segment, expected);
        QCOMPARE(record.item(ExamSlot::Guest, n).segment, expected);
    }
}

// Counts items per segment through keySegment and circleIndex; a negative index fails with the
// item number, and every segment must end with exactly 8.
void TestItemBank::eachSegmentHasEightItems()
{
    // Value-initialised, so every count starts at zero.
    std::array<int, SegmentCount> items {};
    for (int n = 1; n <= ItemCount; ++n) {
        const int index = circleIndex(keySegment(n));
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("item %1").arg(n)));
        ++items[index];
    }
    for (int i = 0; i < SegmentCount; ++i)
        QCOMPARE(items[i], 8);
}

void TestItemBank::fixedRows_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("guest");

    QTest::newRow("1") << 1 << QStringLiteral("Szókimondó") << QStringLiteral("Szókimondó");
    // Own and Guest differ only in the blank after a comma, either way round: item 2 has it only
    // in Guest, item 9 only in Own.
    QTest::newRow("2") << 2 << QStringLiteral("Közvetlen,udvarias") << QStringLiteral("Közvetlen, udvarias");
    QTest::newRow("3") << 3 << QStringLiteral("Minden ellen lázad") << QStringLiteral("Minden ellen lázad");
    QTest::newRow("9") << 9 << QStringLiteral("Passzív, nem agresszív") << QStringLiteral("Passzív,nem agresszív");
    QTest::newRow("12") << 12 << QStringLiteral("Figyelmes") << QStringLiteral("Figyelmes");
    QTest::newRow("16") << 16 << QStringLiteral("Elismert") << QStringLiteral("Elismert");
    QTest::newRow("54") << 54 << QStringLiteral("Uralkodó,domináns") << QStringLiteral("Uralkodó, domináns");
    QTest::newRow("112") << 112 << QStringLiteral("Riadt") << QStringLiteral("Riadt");
    QTest::newRow("128") << 128 << QStringLiteral("Magabiztos") << QStringLiteral("Magabiztos");

    // Reworded so that each says its segment's trait plainly and no item
    // repeats another (item 1 in 25 and 105, "Mindenkit szeret" in 92).
    const std::pair<int, const char*> reworded[] = {
        { 10, "Tudja érvényesíteni az érdekeit" },
        { 25, "Nem fél vitába szállni másokkal" },
        { 27, "Ki meri mondani a panaszát" },
        { 53, "Bárkivel szívesen összefog" },
        { 65, "Szívesen áldoz másokért" },
        { 69, "Nehezen lehet lenyűgözni" },
        { 78, "Üzletszerűen kezeli az emberi kapcsolatait" },
        { 80, "Mások tisztelik" },
        { 92, "Könnyen megkedveli az embereket" },
        { 94, "Kemény kézzel bánik másokkal" },
        { 102, "Jóságos és megnyugtatóan hat másokra" },
        { 105, "Nyers modorú" },
        { 123, "Túlzott jóságával elkényezteti a körülötte lévőket" },
    };
    // Reworded items read the same in both slots; addRow names each row by its item number.
    for (const auto& [n, text] : reworded)
        QTest::addRow("%d", n) << n << QString::fromUtf8(text) << QString::fromUtf8(text);
    QTest::newRow("13") << 13 << QStringLiteral("Gyakran ellenkezik,akadékoskodik")
                        << QStringLiteral("Gyakran ellenkezik, akadékoskodik");
    QTest::newRow("35") << 35 << QStringLiteral("Jóhiszemű, bízik másokban") << QStringLiteral("Jóhiszemű,bízik másokban");
}

void TestItemBank::fixedRows()
{
    QFETCH(int, n);
    QFETCH(QString, own);
    QFETCH(QString, guest);

    ExamRecord record;
    FillItemBank(record);
    QCOMPARE(record.item(ExamSlot::Own, n).text, own);
    QCOMPARE(record.item(ExamSlot::Guest, n).text, guest);
}

void TestItemBank::onlyCommaItemsDifferBetweenSlots()
{
    // The thirteen items that hold a comma; every other item must have none and one text for both
    // slots.
    const QSet<int> commaItems { 2, 9, 13, 17, 20, 35, 39, 43, 54, 62, 82, 104, 127 };
    // Replacing blanks around a comma with a bare comma makes "Közvetlen,udvarias" and "Közvetlen,
    // udvarias" compare equal.
    static const QRegularExpression blanksAroundComma(QStringLiteral(" *, *"));
    for (int n = 1; n <= ItemCount; ++n) {
        const QString own = ownText(n);
        const QString guest = guestText(n);
        const QByteArray where = QByteArray::number(n);
        if (!commaItems.contains(n)) {
            QVERIFY2(!own.contains(u',') && own == guest, where);
            continue;
        }
        // A comma item needs exactly one comma and must differ between slots, so the blank really
        // moves.
        QVERIFY2(own.count(u',') == 1 && own != guest, where);
        QCOMPARE(QString(own).replace(blanksAroundComma, QStringLiteral(",")),
                 QString(guest).replace(blanksAroundComma, QStringLiteral(",")));
    }
}

// Each text in both slots must fit 50 characters and Windows-1250 and have 1 to 7 words; Own texts
// must also be unique.
void TestItemBank::textsFitTheRecordAndTheCodePage()
{
    QSet<QString> seen;
    for (int n = 1; n <= ItemCount; ++n) {
        for (const QString& text : { ownText(n), guestText(n) }) {
            const QByteArray where = QByteArray::number(n) + ' ' + text.toUtf8();
            QVERIFY2(text.size() <= 50, where);
            QVERIFY2(fitsWindows1250(text), where);
            // Commas and blanks both split words, so "Uralkodó,domináns" counts as two.
            const qsizetype words = text.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts).size();
            QVERIFY2(words >= 1 && words <= 7, where);
        }
        // Lowering before the check makes two Own texts that differ only in case count as a
        // repeat.
        QVERIFY2(!seen.contains(ownText(n).toLower()), qPrintable(ownText(n)));
        seen.insert(ownText(n).toLower());
    }
}

// Refilling a used record must restore every text, clear every answer in both slots and set the
// current item back to 1.
void TestItemBank::fillResetsBothSlots()
{
    ExamRecord record;
    FillItemBank(record);
    for (ExamSlot slot : { ExamSlot::Own, ExamSlot::Guest })
        for (int n = 1; n <= ItemCount; n += 9)
            record.item(slot, n).answer = AnswerTrue;
    record.currentItem = 77;

    FillItemBank(record);
    QCOMPARE(int(record.currentItem), 1);
    for (int n = 1; n <= ItemCount; ++n) {
        QCOMPARE(record.item(ExamSlot::Own, n).text, ownText(n));
        QCOMPARE(record.item(ExamSlot::Guest, n).text, guestText(n));
        QCOMPARE(int(record.item(ExamSlot::Own, n).answer), int(AnswerNone));
        QCOMPARE(int(record.item(ExamSlot::Guest, n).answer), int(AnswerNone));
    }
}

QTEST_GUILESS_MAIN(TestItemBank)
#include "test_item_bank.moc"
