// The examination record and the archive lines: the answers go between a
// slot's items and the file's answer line, and never touch the other slot.
#include "record/archive_format.h"
#include "record/exam_record.h"

#include <QTest>

class TestExamRecord : public QObject {
    Q_OBJECT

private slots:
    void storedAnswersFillOnlyTheirSlot_data();
    void storedAnswersFillOnlyTheirSlot();
    void takenAnswersAreTheOwnOnes();
};

void TestExamRecord::storedAnswersFillOnlyTheirSlot_data()
{
    QTest::addColumn<bool>("own");
    QTest::newRow("Own") << true;
    QTest::newRow("Guest") << false;
}

void TestExamRecord::storedAnswersFillOnlyTheirSlot()
{
    QFETCH(bool, own);

    ExamRecord record;
    ArchiveContent content;
    for (int n = 1; n <= ItemCount; ++n) {
        record.item(ExamSlot::Own, n).answer = AnswerNone;
        record.item(ExamSlot::Guest, n).answer = AnswerNone;
        content.answers[n - 1] = std::uint8_t(n % 10); // 1..9, 0, ...: each item its own place
    }
    const ExamSlot filled = own ? ExamSlot::Own : ExamSlot::Guest;
    const ExamSlot untouched = own ? ExamSlot::Guest : ExamSlot::Own;
    storeArchiveAnswers(record, content, filled);
    for (int n = 1; n <= ItemCount; ++n) {
        QCOMPARE(int(record.item(filled, n).answer), n % 10);
        QCOMPARE(int(record.item(untouched, n).answer), int(AnswerNone));
    }
}

void TestExamRecord::takenAnswersAreTheOwnOnes()
{
    ExamRecord record;
    for (int n = 1; n <= ItemCount; ++n) {
        record.item(ExamSlot::Own, n).answer = std::uint8_t(n % 3);
        record.item(ExamSlot::Guest, n).answer = 7;
    }
    ArchiveContent content;
    takeOwnAnswers(record, content);
    for (int n = 1; n <= ItemCount; ++n)
        QCOMPARE(int(content.answers[n - 1]), n % 3);
    // And back: the archive line holds the same answers.
    ExamRecord again;
    storeArchiveAnswers(again, content, ExamSlot::Own);
    for (int n = 1; n <= ItemCount; ++n)
        QCOMPARE(int(again.item(ExamSlot::Own, n).answer), n % 3);
}

QTEST_GUILESS_MAIN(TestExamRecord)
#include "test_exam_record.moc"
