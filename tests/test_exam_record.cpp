// The examination record: the answer transfers through answerBuffer that
// the archive reader and writer rely on.
#include "record/exam_record.h"

#include <QTest>

class TestExamRecord : public QObject {
    Q_OBJECT

private slots:
    void distributeAnswers_data();
    void distributeAnswers();
    void collectOwnAnswersLeavesGuestHalf();
};

void TestExamRecord::distributeAnswers_data()
{
    QTest::addColumn<int>("slotNumber");
    QTest::addColumn<bool>("own");

    QTest::newRow("1 is Own") << 1 << true;
    QTest::newRow("2 is Guest") << 2 << false;
    QTest::newRow("0 is Guest") << 0 << false;
    QTest::newRow("3 is Guest") << 3 << false;
    QTest::newRow("-1 is Guest") << -1 << false;
}

void TestExamRecord::distributeAnswers()
{
    QFETCH(int, slotNumber);
    QFETCH(bool, own);

    ExamRecord record;
    for (int n = 1; n <= ItemCount; ++n) {
        record.item(ExamSlot::Own, n).answer = AnswerNone;
        record.item(ExamSlot::Guest, n).answer = AnswerNone;
        record.answerBuffer[n] = std::uint8_t(n % 2);           // Own half: 1, 0, 1, ...
        record.answerBuffer[ItemCount + n] = std::uint8_t(n % 10); // Guest half: 1..9, 0, ...
    }
    ::distributeAnswers(record, slotNumber);

    const ExamSlot filled = own ? ExamSlot::Own : ExamSlot::Guest;
    const ExamSlot untouched = own ? ExamSlot::Guest : ExamSlot::Own;
    for (int n = 1; n <= ItemCount; ++n) {
        QCOMPARE(int(record.item(filled, n).answer), own ? n % 2 : n % 10);
        QCOMPARE(int(record.item(untouched, n).answer), int(AnswerNone));
    }
}

void TestExamRecord::collectOwnAnswersLeavesGuestHalf()
{
    ExamRecord record;
    for (int n = 1; n <= ItemCount; ++n) {
        record.item(ExamSlot::Own, n).answer = std::uint8_t(n % 3);
        record.item(ExamSlot::Guest, n).answer = AnswerTrue;
        record.answerBuffer[ItemCount + n] = 7;
    }
    collectOwnAnswers(record);
    for (int n = 1; n <= ItemCount; ++n) {
        QCOMPARE(int(record.answerBuffer[n]), n % 3);
        QCOMPARE(int(record.answerBuffer[ItemCount + n]), 7);
    }
}

QTEST_GUILESS_MAIN(TestExamRecord)
#include "test_exam_record.moc"
