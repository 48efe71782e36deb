// The two recovery files a start finds: only a whole file is read as an
// examination, the newer whole one is offered, another examination beside
// it is set aside, never lost, and a link or a FIFO at either name is moved
// out of the way unopened.
#include "test_program.h"

#include "record/kept_examination.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <sys/stat.h>

namespace {

// A recovery file of `name`: the given answers first, the rest not
// answered; the item after the last one answered.
QByteArray kept(const char* name, const char* topic, const QByteArray& given, std::uint64_t sequence,
                const char* code = "ORX")
{
    // One character per item: the given answers first, then '2' for each item after them.
    const QByteArray answers = given + QByteArray(ItemCount - given.size(), '2');
    // CR LF lines in order: name, two fixed lines, examiner, a fixed word, topic, 0 on the seventh
    // line, the answers, the next item, the code and, when sequence is nonzero, the sequence
    // number; sequence 0 leaves that last line out.
    return QByteArray(name) + "\r\n1990.01.02\r\n2026.12.13\r\nDr. Vizsg\xe1l\xf3\r\n\xe9retts\xe9gi\r\n" + topic
         + "\r\n0\r\n" + answers + "\r\n" + QByteArray::number(given.size() + 1) + "\r\n" + code + "\r\n"
         + (sequence ? QByteArray::number(qulonglong(sequence)) + "\r\n" : QByteArray());
}

// Ten answers, so the next-item line reads 11 and the sequence is 5; several rows edit these bytes
// by search and replace.
const QByteArray olga = kept("Orx Olga", "kapcsolatok", "1010101010", 5);

// QDir::System is included so a FIFO at a set-aside name is listed too.
QStringList setAsideIn(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("folyamatban-*.hibas") }, QDir::AllEntries | QDir::System);
}

// Puts at the name what a row asks for: "" nothing, "link:<bytes>" a link
// to a file outside holding them, "fifo", "folder", or the bytes of a file.
void place(const QString& path, const QByteArray& what, const QString& outside)
{
    if (what.isEmpty())
        return;
    if (what.startsWith("link:")) {
        // The target lives outside the recovery names, so the test can later check its bytes never
        // change.
        writeTestFile(outside, what.mid(5));
        QVERIFY(QFile::link(outside, path));
    } else if (what == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (what == "fifo") {
        // mkfifo returns 0 on success; mode 0600 gives the owner read and write.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        writeTestFile(path, what);
    }
}

} // namespace

class TestKeptExamination : public QObject {
    Q_OBJECT
private slots:
    void onlyAWholeFileIsRead_data();
    void onlyAWholeFileIsRead();
    void twoFilesAtStart_data();
    void twoFilesAtStart();
    void numberedAfterWhatWasFound();
};

void TestKeptExamination::onlyAWholeFileIsRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // "": whole
    QTest::newRow("whole") << olga << "";
    QTest::newRow("of an earlier program, unnumbered") << kept("Orx Olga", "kapcsolatok", "10", 0) << "";
    QTest::newRow("empty") << QByteArray() << "empty file";
    // Dropping three bytes leaves "5" of the final "57" with no line end after it.
    QTest::newRow("cut in the number") << kept("Orx Olga", "kapcsolatok", "10", 57).chopped(3) << "incomplete file";
    // Without the last LF the final line is unfinished, which counts as incomplete rather than
    // damaged.
    QTest::newRow("cut before the last line end") << olga.chopped(1) << "incomplete file";
    QTest::newRow("cut within the answers") << olga.left(120) << "incomplete file";
    // The length is kept, but every line end after byte 60 is lost to zeros, so this counts as
    // incomplete.
    QTest::newRow("a zeroed block") << olga.left(60) + QByteArray(olga.size() - 60, '\0') << "incomplete file";
    const QByteArray answers = "1010101010" + QByteArray(118, '2');
    // Ten answers, three letters and 115 Q's keep the answers line at 128 characters while making
    // it unreadable.
    QTest::newRow("letters among the answers")
        << QByteArray(olga).replace(answers, "1010101010xyz" + QByteArray(115, 'Q')) << "damaged file";
    // One answer fewer still leaves every line ended, so the file is damaged, not incomplete.
    QTest::newRow("127 answers") << QByteArray(olga).replace(answers, answers.chopped(1)) << "damaged file";
    QByteArray sex = olga;
    // The search text ties the 0 to the line just before the answers, so only that seventh line
    // changes.
    sex.replace("\r\n0\r\n1010", "\r\n7\r\n1010");
    QTest::newRow("line 7 neither 0, 1 nor 2") << sex << "damaged file";
    QByteArray control = olga;
    // The length 8 is given so the NUL stays in the bytes; a plain literal would end at it.
    control.replace("Orx Olga", QByteArray("Orx\0Olga", 8));
    QTest::newRow("a NUL in the name") << control << "damaged file";
    // "\r\n11\r\nORX" finds the next-item line; 0 and a sign are both refused there.
    QTest::newRow("item 0") << QByteArray(olga).replace("\r\n11\r\nORX", "\r\n0\r\nORX") << "damaged file";
    QTest::newRow("item with a sign") << QByteArray(olga).replace("\r\n11\r\nORX", "\r\n+11\r\nORX") << "damaged file";
    QTest::newRow("number with a letter") << QByteArray(olga).replace("ORX\r\n5\r\n", "ORX\r\n5a\r\n") << "damaged file";
    // Any bytes after the last expected line make a whole file damaged.
    QTest::newRow("a line more") << olga + "x\r\n" << "damaged file";
    // LF without CR counts as incomplete, not damaged.
    QTest::newRow("lone LF line ends") << QByteArray(olga).replace("\r\n", "\n") << "incomplete file";
}

void TestKeptExamination::onlyAWholeFileIsRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString why;
    // parseRecovery fills why with the reason and leaves it empty when the file is whole.
    const std::optional<RecoveryContent> content = parseRecovery(bytes, &why);
    QCOMPARE(why, reason);
    QCOMPARE(content.has_value(), reason.isEmpty());
    if (!content)
        return;
    // Read back, it is written the same (an unnumbered one with number 0).
    const QByteArray again
        = numberedRecovery(formatRecovery(content->archive, content->currentItem, *content->archive.code), content->sequence);
    // The round trip checks formatRecovery and numberedRecovery against parseRecovery byte for
    // byte.
    QCOMPARE(again, content->sequence ? bytes : bytes + "0\r\n");
}

// Each row puts something at both recovery names, then gives the file whose examination is
// offered, the question asked, the starts of the messages shown and what is set aside.
void TestKeptExamination::twoFilesAtStart_data()
{
    QTest::addColumn<QByteArray>("synced"); // folyamatban.orx, as place() takes it
    QTest::addColumn<QByteArray>("fresh");  // folyamatban.friss
    QTest::addColumn<QByteArray>("offered"); // the file offered; "": none
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("told");  // beginnings of the messages
    QTest::addColumn<QList<QByteArray>>("aside"); // what is set aside ("link", "fifo" or bytes)

    // hugo22 has 22 answers and sequence 6, newer than olga's 5; hugoOlder has sequence 4, older.
    const QByteArray hugo22 = kept("Harmadik Hug\xf3", "Milyen a h\xe1zast\xe1rsam?", QByteArray(22, '1'), 6, "HUGO");
    const QByteArray hugoOlder = kept("Harmadik Hug\xf3", "Milyen a h\xe1zast\xe1rsam?", "1010101010", 4, "HUGO");
    // olgaChanged has olga's count of answers with one of them different, sequence 6; olgaStale
    // has more answers but sequence 4.
    const QByteArray olgaChanged = kept("Orx Olga", "kapcsolatok", "1010101011", 6);
    const QByteArray olgaStale = kept("Orx Olga", "kapcsolatok", "10101010101111", 4);
    // Sequence 9 makes this the newest copy, yet being unreadable it is set aside.
    QByteArray damaged = kept("Orx Olga", "kapcsolatok", "1010101010", 9);
    damaged.replace(QByteArray("1010101010") + QByteArray(118, '2'), "1010101010xyz" + QByteArray(115, 'Q'));
    const QString olgaAsked = QStringLiteral("ORMIX: Befejezetlen vizsgálat maradt: Orx Olga („kapcsolatok”), 10/128 válasz. Folytatja?");
    const QString hugoAsked
        = QStringLiteral("ORMIX: Befejezetlen vizsgálat maradt: Harmadik Hugó („Milyen a házastársam?”), 22/128 válasz. Folytatja?");
    const QString two = QStringLiteral("ORMIX: Két különböző befejezetlen vizsgálat maradt. A korábbi (");
    const QString spoilt = QStringLiteral("ORMIX: A befejezetlen vizsgálat egyik fájlja nem olvasható (damaged file)");
    const QString link = QStringLiteral("ORMIX: A befejezetlen vizsgálat fájlja helyén szimbolikus link állt");
    const QString fifo = QStringLiteral("ORMIX: A befejezetlen vizsgálat fájlja helyén FIFO (csővezeték) állt");
    using L = QList<QByteArray>;

    // With two different examinations the higher sequence is offered and the other is set aside
    // with a message.
    QTest::newRow("another examination, newer") << olga << hugo22 << hugo22 << hugoAsked << QStringList { two } << L { olga };
    QTest::newRow("another examination, older") << olga << hugoOlder << olga << olgaAsked << QStringList { two } << L { hugoOlder };
    QTest::newRow("damaged fresh copy") << olga << damaged << olga << olgaAsked << QStringList { spoilt } << L { damaged };
    // For one examination the higher sequence wins even against as many or more answers, and
    // nothing is set aside.
    QTest::newRow("equal count, fresh newer") << olga << olgaChanged << olgaChanged << olgaAsked << QStringList() << L();
    QTest::newRow("equal count, fresh older") << olgaChanged << olga << olgaChanged << olgaAsked << QStringList() << L();
    QTest::newRow("older fresh with more answers") << olga << olgaStale << olga << olgaAsked << QStringList() << L();
    // A link at either name is set aside unread, so the other file is offered though the link's
    // target holds a newer examination.
    QTest::newRow("fresh copy a link") << olga << "link:" + hugo22 << olga << olgaAsked << QStringList { link } << L { "link" };
    QTest::newRow("recovery file a link") << "link:" + hugo22 << olga << olga << olgaAsked << QStringList { link } << L { "link" };
    QTest::newRow("fresh copy a FIFO") << olga << QByteArray("fifo") << olga << olgaAsked << QStringList { fifo } << L { "fifo" };
    QTest::newRow("recovery file a FIFO") << QByteArray("fifo") << olga << olga << olgaAsked << QStringList { fifo } << L { "fifo" };
    const QString folder = QStringLiteral("ORMIX: A befejezetlen vizsgálat fájlja helyén mappa állt");
    QTest::newRow("recovery file a folder") << QByteArray("folder") << olga << olga << olgaAsked << QStringList { folder } << L { "folder" };
    // A link alone leaves nothing to offer, so no question is asked.
    QTest::newRow("a link alone") << "link:" + olga << QByteArray() << QByteArray() << QString() << QStringList { link } << L { "link" };
}

// At unlock, "Igen" takes up the file offered; whatever else was there keeps
// its bytes under a set-aside name, and a link's target is never touched,
// not even by the writes that follow.
void TestKeptExamination::twoFilesAtStart()
{
    QFETCH(QByteArray, synced);
    QFETCH(QByteArray, fresh);
    QFETCH(QByteArray, offered);
    QFETCH(QString, question);
    QFETCH(QStringList, told);
    QFETCH(QList<QByteArray>, aside);
    TestProgram tp;
    const QString outside = tp.dir.filePath(QStringLiteral("masutt.orx"));
    // The fresh path comes from the recovery state rather than being built here.
    const QString freshPath = tp.program->recovery().state().freshPath();
    place(tp.paths.recoveryFile(), synced, outside);
    place(freshPath, fresh, outside);
    // The target's bytes are taken before start-up, so any write through a link would show as a
    // change at the end.
    const QByteArray outsideBefore = QFileInfo::exists(outside) ? readTestFile(outside) : QByteArray();

    // One yes is queued for the question, so the examination offered is taken up.
    tp.platform.yesNoAnswers = { true };
    tp.unlock();
    QVERIFY(tp.program->mainWindow->unlocked());
    QCOMPARE(tp.platform.questions, question.isEmpty() ? QStringList() : QStringList { question });
    QCOMPARE(tp.platform.messages.size(), told.size());
    // The rows fix only how each message begins.
    for (qsizetype i = 0; i < told.size(); ++i)
        QVERIFY2(tp.platform.messages.at(i).startsWith(told.at(i)), qPrintable(tp.platform.messages.at(i)));
    QVERIFY(tp.platform.errors.isEmpty());

    // Each thing set aside is there under a name of its own, as it was.
    const QStringList names = setAsideIn(tp.root());
    QCOMPARE(names.size(), aside.size());
    for (qsizetype i = 0; i < aside.size(); ++i) {
        const QString path = tp.paths.file(names.at(i));
        if (aside.at(i) == "link")
            QCOMPARE(QFileInfo(path).symLinkTarget(), outside);
        else if (aside.at(i) == "folder")
            QVERIFY(QFileInfo(path).isDir());
        else if (aside.at(i) == "fifo")
            QVERIFY(QFileInfo(path).isFile() == false && QFileInfo(path).exists());
        else
            QCOMPARE(readTestFile(path), aside.at(i));
    }
    if (offered.isEmpty()) {
        // With nothing offered, both recovery names must end up empty.
        QVERIFY(!QFileInfo::exists(tp.paths.recoveryFile()) && !QFileInfo::exists(freshPath));
    } else {
        // The examination taken up is the file offered, and it is written
        // again in both places, numbered after both files found.
        const RecoveryContent want = *parseRecovery(offered);
        const ExamRecord& record = recordOf(*tp.program);
        QCOMPARE(record.personal.name, want.archive.personal.name);
        for (int n = 1; n <= ItemCount; ++n)
            QCOMPARE(record.item(ExamSlot::Own, n).answer, want.archive.answers[n - 1]);
        // Waits for both writes to finish before the files are read.
        tp.program->recovery().state().waitUntilSynced();
        for (const QString& path : { tp.paths.recoveryFile(), freshPath }) {
            const std::optional<RecoveryContent> now = parseRecovery(readTestFile(path));
            QVERIFY(now);
            QVERIFY(sameExamination(*now, want));
            // A number above 5 shows each file was written again, not left as found.
            QVERIFY(now->sequence > 5);
        }
    }
    // The outside target is checked only when a link pointed to it.
    if (!outsideBefore.isEmpty())
        QCOMPARE(readTestFile(outside), outsideBefore);
}

// A link put at the name while the program runs is replaced, not followed.
void TestKeptExamination::numberedAfterWhatWasFound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folyamatban.orx"));
    const QString outside = dir.filePath(QStringLiteral("masutt"));
    writeTestFile(outside, "keep me");
    RecoveryState state(path);
    // resumed(41) sets the last number seen, so the next write is numbered 42, as the expected
    // bytes show.
    state.resumed(41);
    // Both names are links to the same outside file before anything is written.
    QVERIFY(QFile::link(outside, state.freshPath()));
    QVERIFY(QFile::link(outside, path));
    // The examination parsed from olga is written with next item 11 and code ORX, so only its
    // number line can differ from olga.
    state.keep(formatRecovery(parseRecovery(olga)->archive, 11, QStringLiteral("ORX")));
    state.waitUntilSynced();
    QVERIFY(state.failure().isEmpty());
    QCOMPARE(readTestFile(outside), QByteArray("keep me"));
    for (const QString& written : { path, state.freshPath() }) {
        QVERIFY(!QFileInfo(written).isSymLink());
        QCOMPARE(readTestFile(written), QByteArray(olga).replace("ORX\r\n5\r\n", "ORX\r\n42\r\n"));
    }
}

ORMIX_TEST_MAIN(TestKeptExamination)
#include "test_kept_examination.moc"
