// Segment counts, octant scores and the converted dominance and love indices.
#include "questionnaire/item_bank.h"
#include "pages/circle_diagram.h"
#include "scoring/manual_scores.h"
#include "scoring/scoring.h"
#include "test_files.h"

#include <climits>

class TestScoring : public QObject {
    Q_OBJECT

private slots:
    void scoresFromAnswers_data();
    void scoresFromAnswers();
    void conversionTables_data();
    void conversionTables();
    void halvesRoundToEven_data();
    void halvesRoundToEven();
    void extremeManualScores_data();
    void extremeManualScores();
};

// A record whose `slot` answers the first counts[i] items of the i-th segment
// (circle order) true and every other item with `other`; the other slot is
// answered all true.
static ExamRecord answeredRecord(ExamSlot slot, const QByteArray& counts, std::uint8_t other)
{
    ExamRecord record;
    FillItemBank(record);
    const ExamSlot rest = slot == ExamSlot::Own ? ExamSlot::Guest : ExamSlot::Own;
    for (int n = 1; n <= ItemCount; ++n)
        record.item(rest, n).answer = AnswerTrue;
    std::array<int, SegmentCount> left {};
    for (int i = 0; i < SegmentCount; ++i)
        left[i] = counts[i] - '0';
    for (int n = 1; n <= ItemCount; ++n) {
        ItemRecord& item = record.item(slot, n);
        int& wanted = left[circleIndex(item.segment)];
        item.answer = wanted > 0 ? AnswerTrue : other;
        if (wanted > 0)
            --wanted;
    }
    return record;
}

void TestScoring::scoresFromAnswers_data()
{
    // Counts in circle order A P B C D E F G H I J K L M N O.
    QTest::addColumn<QByteArray>("counts");
    QTest::addColumn<quint8>("other");
    QTest::addColumn<QList<int>>("octants");
    QTest::addColumn<int>("dominance");
    QTest::addColumn<int>("love");

    const QList<int> none { 0, 0, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("no answers") << QByteArray("0000000000000000") << AnswerNone << none << 53 << 48;
    QTest::newRow("all not true") << QByteArray("0000000000000000") << AnswerFalse << none << 53 << 48;
    QTest::newRow("all true") << QByteArray("8888888888888888") << AnswerFalse
                              << QList<int> { 16, 16, 16, 16, 16, 16, 16, 16 } << 53 << 48;
    // Raw dominance 38.4 rounds to 38.
    QTest::newRow("A P B C N O full") << QByteArray("8888000000000088") << AnswerFalse
                                      << QList<int> { 16, 16, 0, 0, 0, 0, 0, 16 } << 101 << 48;
    // Both raw values 10.5: rounding up would give 67 and 60.
    QTest::newRow("10.5 to 10") << QByteArray("0000000000000087") << AnswerFalse
                                << QList<int> { 0, 0, 0, 0, 0, 0, 0, 15 } << 65 << 59;
    // Raw dominance 4.5, raw love 3.5.
    QTest::newRow("4.5 to 4, 3.5 to 4") << QByteArray("1000000000000050") << AnswerFalse
                                        << QList<int> { 1, 0, 0, 0, 0, 0, 0, 5 } << 58 << 52;
    // Raw love -3.5, raw dominance 3.5.
    QTest::newRow("-3.5 to -4") << QByteArray("0050000000000000") << AnswerFalse
                                << QList<int> { 0, 5, 0, 0, 0, 0, 0, 0 } << 58 << 44;
    // Only AnswerTrue counts; P is the second count in circle order.
    for (quint8 other = 3; other <= 9; ++other)
        QTest::addRow("P true, rest answered %d", other)
            << QByteArray("0800000000000000") << other << QList<int> { 8, 0, 0, 0, 0, 0, 0, 0 } << 63 << 48;
}

void TestScoring::scoresFromAnswers()
{
    QFETCH(QByteArray, counts);
    QFETCH(quint8, other);
    QFETCH(QList<int>, octants);
    QFETCH(int, dominance);
    QFETCH(int, love);

    for (ExamSlot slot : { ExamSlot::Own, ExamSlot::Guest }) {
        ExamRecord record = answeredRecord(slot, counts, other);
        scoreBothSlots(record);
        const SlotScores& scores = record.scoresOf(slot);
        for (int i = 0; i < SegmentCount; ++i)
            QCOMPARE(int(scores.segmentCounts[i]), counts[i] - '0');
        for (int o = 0; o < OctantCount; ++o)
            QCOMPARE(scores.octantScores[o], octants[o]);
        QCOMPARE(scores.dominance, dominance);
        QCOMPARE(scores.love, love);

        // The other slot, all true, is scored on its own answers.
        const SlotScores& rest = record.scoresOf(slot == ExamSlot::Own ? ExamSlot::Guest : ExamSlot::Own);
        for (std::uint8_t count : rest.segmentCounts)
            QCOMPARE(int(count), 8);
        QCOMPARE(rest.dominance, 53);
        QCOMPARE(rest.love, 48);
    }
}

void TestScoring::conversionTables_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("dominance");
    QTest::addColumn<int>("love");

    QTest::newRow("far below") << -1000 << 4 << 4;
    QTest::newRow("-39") << -39 << 4 << 4;
    QTest::newRow("-38") << -38 << 5 << 5;
    QTest::newRow("-37") << -37 << 7 << 7;
    QTest::newRow("-21") << -21 << 27 << 25;
    QTest::newRow("-5") << -5 << 47 << 43;
    QTest::newRow("0") << 0 << 53 << 48;
    QTest::newRow("10") << 10 << 65 << 59;
    QTest::newRow("26") << 26 << 86 << 77;
    QTest::newRow("37") << 37 << 100 << 89;
    QTest::newRow("38") << 38 << 101 << 90;
    QTest::newRow("39") << 39 << 102 << 91;
    QTest::newRow("far above") << 1000 << 102 << 91;
}

void TestScoring::conversionTables()
{
    QFETCH(int, raw);
    QFETCH(int, dominance);
    QFETCH(int, love);
    QCOMPARE(dominanceScale(raw), dominance);
    QCOMPARE(loveScale(raw), love);
}

void TestScoring::halvesRoundToEven_data()
{
    QTest::addColumn<int>("tenths");
    QTest::addColumn<int>("rounded");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1.4") << 14 << 1;
    QTest::newRow("1.5") << 15 << 2;
    QTest::newRow("2.5") << 25 << 2;
    QTest::newRow("2.6") << 26 << 3;
    QTest::newRow("-1.4") << -14 << -1;
    QTest::newRow("-1.5") << -15 << -2;
    QTest::newRow("-1.6") << -16 << -2;
    QTest::newRow("-2.5") << -25 << -2;
    QTest::newRow("-38.4") << -384 << -38;
}

void TestScoring::halvesRoundToEven()
{
    QFETCH(int, tenths);
    QFETCH(int, rounded);
    QCOMPARE(roundTenthsHalfEven(tenths), rounded);
}

void TestScoring::extremeManualScores_data()
{
    // Octant scores in the order AP BC DE FG HI JK LM NO.
    QTest::addColumn<QList<int>>("octants");
    QTest::addColumn<int>("dominance");
    QTest::addColumn<int>("love");

    // Alone: the octant's weight in each index decides which end it reaches.
    const char* const names[] = { "AP", "BC", "DE", "FG", "HI", "JK", "LM", "NO" };
    const int highDominance[] = { 102, 102, 53, 4, 4, 4, 53, 102 };
    const int highLove[] = { 48, 4, 4, 4, 48, 91, 91, 91 };
    const int lowDominance[] = { 4, 4, 53, 102, 102, 102, 53, 4 };
    const int lowLove[] = { 48, 91, 91, 91, 48, 4, 4, 4 };
    for (int o = 0; o < OctantCount; ++o) {
        QList<int> high(OctantCount, 0);
        high[o] = INT_MAX;
        QTest::addRow("%s INT_MAX", names[o]) << high << highDominance[o] << highLove[o];
        QList<int> low(OctantCount, 0);
        low[o] = INT_MIN;
        QTest::addRow("%s INT_MIN", names[o]) << low << lowDominance[o] << lowLove[o];
    }

    // Together: equal scores cancel; opposed ones push an index to its end
    // while the other index cancels.
    constexpr int H = INT_MAX;
    constexpr int L = INT_MIN;
    QTest::newRow("all INT_MAX") << QList<int> { H, H, H, H, H, H, H, H } << 53 << 48;
    QTest::newRow("all INT_MIN") << QList<int> { L, L, L, L, L, L, L, L } << 53 << 48;
    QTest::newRow("dominance up") << QList<int> { H, H, 0, L, L, L, 0, H } << 102 << 48;
    QTest::newRow("dominance down") << QList<int> { L, L, 0, H, H, H, 0, L } << 4 << 48;
    QTest::newRow("love up") << QList<int> { 0, L, L, L, 0, H, H, H } << 53 << 91;
    QTest::newRow("love down") << QList<int> { 0, H, H, H, 0, L, L, L } << 53 << 4;
}

void TestScoring::extremeManualScores()
{
    QFETCH(QList<int>, octants);
    QFETCH(int, dominance);
    QFETCH(int, love);

    ExamRecord record;
    record.scoreSource = ScoreSourceManual;
    ManualFieldTexts texts;
    for (int o = 0; o < OctantCount; ++o)
        texts[o] = QString::number(octants[o]);
    SlotScores& scores = record.scoresOf(ExamSlot::Own);
    storeManualScores(scores, texts);
    QCOMPARE(scores.dominance, dominance);
    QCOMPARE(scores.love, love);

    // The diagram: a huge score's wedge runs past the outer circle, a hugely
    // negative one has none.
    const CircleDiagrams diagrams = circleDiagrams(record, QFont());
    for (int o = 0; o < OctantCount; ++o) {
        const int radius = diagrams.own.wedgeRadii[o];
        if (octants[o] > 0)
            QVERIFY2(radius > OuterRadius, QByteArray::number(radius));
        else if (octants[o] < 0)
            QVERIFY2(radius <= 0, QByteArray::number(radius));
        else
            QCOMPARE(radius, 0);
    }
}

QTEST_GUILESS_MAIN(TestScoring)
#include "test_scoring.moc"
