// Reading archive files into the slots and writing the Own examination,
// with "Megnyit" and the command-line opening at unlock.
#include "common/errors.h"
#include "app/archive_commands.h"
#include "results/results_window.h"
#include "scoring/scoring.h"
#include "subject/personal_data_dialog.h"
#include "app/exam_recovery.h"
#include "common/file_writer.h"
#include "test_program.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

namespace {

// Ends every entry with CRLF, the last one included, so {"a", "b"} gives "a\r\nb\r\n" and an empty
// list gives an empty array.
QByteArray lines(const QList<QByteArray>& list)
{
    QByteArray bytes;
    for (const QByteArray& line : list)
        bytes += line + "\r\n";
    return bytes;
}

// A file as the program writes it; the answers are given by segment letter.
QByteArray archiveBytes(const QByteArray& name, const QByteArray& topic, const QByteArray& sex,
                        const QByteArray& line8)
{
    // Builds the eight archive lines in the order name, birth date, exam date, examiner,
    // education, topic, sex and answers, with fixed dates, examiner and education. The tests use
    // this same order when they check the personal data dialog after a read.
    return lines({ name, "1970.01.02", "2024.05.06", "vezet\xF5", "\xE9retts\xE9gi", topic, sex, line8 });
}

// Line 8 with '1' for the items of the given segments and '0' elsewhere.
QByteArray answersFor(const QByteArray& segments, const ExamRecord& record)
{
    // Each item from 1 to ItemCount adds one character. The item's segment letter is always looked
    // up in the Own slot of the given record, even when the file is later read into Guest.
    QByteArray line;
    for (int n = 1; n <= ItemCount; ++n)
        line += segments.contains(record.item(ExamSlot::Own, n).segment) ? '1' : '0';
    return line;
}

// Holds everything a failed or cancelled operation must leave alone: the record, the six results
// fields, the main window caption and the dialog fields.
struct Snapshot {
    ExamRecord record;
    QStringList resultsFields;
    QString caption;
    QStringList dialogFields;
};

// The results fields are listed as Own name, file and topic, then Guest name, file and topic. The
// two sex flags are kept as "1"/"0" strings so that the whole dialog compares as one QStringList.
Snapshot snapshot(Program& program)
{
    const ResultsWindow& r = *program.results;
    const PersonalData f = program.personalData->fields();
    return { recordOf(program),
             { r.ownNameField()->text(), r.ownFileField()->text(), r.ownTopicField()->text(),
               r.guestNameField()->text(), r.guestFileField()->text(), r.guestTopicField()->text() },
             program.mainWindow->windowTitle(),
             { f.code, f.name, f.birthDate, f.examDate, f.examiner, f.education, f.topic,
               QString::number(f.sex == Sex::Male), QString::number(f.sex == Sex::Female) } };
}

// Compares the personal texts, the score source and, for both slots, every answer and the segment
// counts, dominance and love scores.
void compareRecords(const ExamRecord& a, const ExamRecord& b)
{
    QCOMPARE(a.personal.code, b.personal.code);
    QCOMPARE(a.personal.name, b.personal.name);
    QCOMPARE(a.personal.birthDate, b.personal.birthDate);
    QCOMPARE(a.personal.examDate, b.personal.examDate);
    QCOMPARE(a.personal.examiner, b.personal.examiner);
    QCOMPARE(a.personal.education, b.personal.education);
    QCOMPARE(a.personal.topic, b.personal.topic);
    QCOMPARE(a.scoreSource, b.scoreSource);
    for (const ExamSlot slot : { ExamSlot::Own, ExamSlot::Guest }) {
        for (int n = 1; n <= ItemCount; ++n)
            QCOMPARE(int(a.item(slot, n).answer), int(b.item(slot, n).answer));
        QVERIFY(a.scoresOf(slot).segmentCounts == b.scoresOf(slot).segmentCounts);
        QCOMPARE(a.scoresOf(slot).dominance, b.scoresOf(slot).dominance);
        QCOMPARE(a.scoresOf(slot).love, b.scoresOf(slot).love);
    }
}

// Sets the Own answers to a pattern of 0, 1 and 2.
void answerOwn(ExamRecord& record)
{
    // (n * 7) % 3 gives 1, 2, 0 for n = 1, 2, 3 and repeats, so all three answer values appear.
    for (int n = 1; n <= ItemCount; ++n)
        record.item(ExamSlot::Own, n).answer = std::uint8_t((n * 7) % 3);
}

} // namespace

// Each private slot is a Qt Test case; a slot with a _data twin runs once per row that the twin
// adds.
class TestArchive : public QObject {
    Q_OBJECT
private slots:
    void newExaminationIsSavedEmpty();
    void roundTripThroughWriterAndReader();
    void readingFillsThePersonalDataDialog();
    void guestLoadLeavesTheOwnExamination();
    void failedReadChangesNothing_data();
    void failedReadChangesNothing();
    void failedWriteKeepsTheEarlierFile_data();
    void failedWriteKeepsTheEarlierFile();
    void megnyit();
    void megnyitCancelled();
    void commandLineArchiveOpensAtUnlock_data();
    void commandLineArchiveOpensAtUnlock();
    void unreadableCommandLineArchiveKeepsTheProgramLocked_data();
    void unreadableCommandLineArchiveKeepsTheProgramLocked();
    void commandLineArchiveWaitsBehindTheResumeQuestion_data();
    void commandLineArchiveWaitsBehindTheResumeQuestion();
};

// Writes a file right after a new examination has been started on top of a filled one, to show
// that nothing of the earlier subject is written.
void TestArchive::newExaminationIsSavedEmpty()
{
    TestProgram tp;
    tp.unlock();
    Program& p = *tp.program;
    // Fill the name and answers first, so the check shows that onNewExamination cleared them.
    recordOf(p).personal.name = QStringLiteral("Előző Vizsgált");
    answerOwn(recordOf(p));
    p.mainWindow->onNewExamination();

    const QString path = tp.paths.archiveFile(QStringLiteral("UJ.orx"));
    // Besides writing the file, writeArchive puts the path into the Own file field, checked below.
    writeArchive(p.state(), path, WriteMode::ReplaceSynced);
    // Six empty personal lines, "1" for the sex line and a '2' for each of the 128 answers.
    QCOMPARE(readTestFile(path), QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n1\r\n") + QByteArray(128, '2') + "\r\n");
    QCOMPARE(p.results->ownFileField()->text(), QDir::toNativeSeparators(path));
}

void TestArchive::roundTripThroughWriterAndReader()
{
    TestProgram tp;
    Program& p = *tp.program;
    p.state().resetSlot(ExamSlot::Own);
    recordOf(p).personal.name = QStringLiteral("Kőműves Kelemenné Űrházy");
    recordOf(p).personal.birthDate = QStringLiteral("1955. őszén");
    recordOf(p).personal.examDate = QStringLiteral("2024.ápr.1");
    answerOwn(recordOf(p));
    recordOf(p).item(ExamSlot::Own, 5).answer = 7; // a hand-edited answer survives the round trip
    const ExamRecord written = recordOf(p);

    const QString path = tp.paths.archiveFile(QStringLiteral("KOMUVES.orx"));
    writeArchive(p.state(), path, WriteMode::ReplaceSynced);
    QByteArray line8;
    for (int n = 1; n <= ItemCount; ++n)
        line8 += char('0' + written.item(ExamSlot::Own, n).answer);
    // Lines 4 to 7 come from the dialog's controls, here as the reset left them.
    QCOMPARE(readTestFile(path), lines({ "K\xF5m\xFBves Kelemenn\xE9 \xDBrh\xE1zy", "1955. \xF5sz\xE9n",
                                         "2024.\xE1pr.1", "", "", "", "1", line8 }));

    // Read back into a program that holds another examination.
    TestProgram other;
    Program& q = *other.program;
    // The receiving program holds another name and a manual score source, so the checks below can
    // tell what the read replaces and what it leaves.
    recordOf(q).personal.name = QStringLiteral("Más Valaki");
    recordOf(q).scoreSource = ScoreSourceManual;
    // The read shows the personal data dialog ("SzemAd") once, as the modalShown check below
    // confirms.
    readArchive(q.state(), path, ExamSlot::Own);
    QCOMPARE(recordOf(q).personal.name, written.personal.name);
    QCOMPARE(recordOf(q).personal.birthDate, written.personal.birthDate);
    QCOMPARE(recordOf(q).personal.examDate, written.personal.examDate);
    for (int n = 1; n <= ItemCount; ++n)
        QCOMPARE(int(recordOf(q).item(ExamSlot::Own, n).answer), int(written.item(ExamSlot::Own, n).answer));
    QCOMPARE(int(recordOf(q).item(ExamSlot::Own, 5).answer), 7);
    // readArchive alone leaves the score source to its caller.
    QCOMPARE(recordOf(q).scoreSource, ScoreSourceManual);

    // Both slots were rescored from the answers just read.
    ExamRecord expected = recordOf(q);
    // The expected scores come from running scoreBothSlots on a copy of the record that was read.
    scoreBothSlots(expected);
    QVERIFY(recordOf(q).scoresOf(ExamSlot::Own).segmentCounts == expected.scoresOf(ExamSlot::Own).segmentCounts);
    QCOMPARE(recordOf(q).scoresOf(ExamSlot::Own).dominance, expected.scoresOf(ExamSlot::Own).dominance);
    QCOMPARE(recordOf(q).scoresOf(ExamSlot::Own).love, expected.scoresOf(ExamSlot::Own).love);

    QCOMPARE(q.results->ownNameField()->text(), written.personal.name);
    QCOMPARE(q.results->ownFileField()->text(), QDir::toNativeSeparators(path));
    // The topic line was written empty, so the Own topic field stays empty.
    QCOMPARE(q.results->ownTopicField()->text(), QString());
    QCOMPARE(other.platform.modalShown, QStringList { QStringLiteral("SzemAd") });

    // Written again, the file comes out byte for byte the same.
    const QString again = other.paths.archiveFile(QStringLiteral("KOMUVES.orx"));
    // Byte equality with the first file shows that the read lost nothing, including the
    // out-of-range 7.
    writeArchive(q.state(), again, WriteMode::ReplaceSynced);
    QCOMPARE(readTestFile(again), readTestFile(path));
}

void TestArchive::readingFillsThePersonalDataDialog()
{
    TestProgram tp;
    Program& p = *tp.program;
    // The file name has more than one dot; the code taken from it is the part before the first
    // dot.
    const QString path = tp.paths.archiveFile(QStringLiteral("Kiss.Anna.or3"));
    writeTestFile(path, archiveBytes("Kiss Anna", "p\xE1lyav\xE1laszt\xE1s", "0", QByteArray(128, '1')));
    PersonalData typed;
    typed.code = QStringLiteral("MAS");
    typed.name = QStringLiteral("Más");
    // Different text typed into the dialog beforehand, to show that the read replaces it.
    p.personalData->setFields(typed);
    QString codeWhileShown;
    // The script runs when the dialog is shown. It records the code the dialog holds at that
    // moment and closes the dialog, which is what puts the code into the record.
    tp.platform.modalScripts.append([&](QDialog& dialog) {
        codeWhileShown = static_cast<PersonalDataDialog&>(dialog).fields().code;
        dialog.close();
    });
    readArchive(p.state(), path, ExamSlot::Own);

    const PersonalData f = p.personalData->fields();
    QCOMPARE(codeWhileShown, QStringLiteral("Kiss")); // the part before the first dot
    QCOMPARE(f.name, QStringLiteral("Kiss Anna"));
    QCOMPARE(f.birthDate, QStringLiteral("1970.01.02"));
    QCOMPARE(f.examDate, QStringLiteral("2024.05.06"));
    QCOMPARE(f.examiner, QStringLiteral("vezető"));
    QCOMPARE(f.education, QStringLiteral("érettségi"));
    QCOMPARE(f.topic, QStringLiteral("pályaválasztás"));
    // Sex line "0" selects female and clears male.
    QVERIFY(!(f.sex == Sex::Male));
    QVERIFY(f.sex == Sex::Female);
    // Closing the dialog put the code into the record.
    QCOMPARE(recordOf(p).personal.code, QStringLiteral("Kiss"));

    // Written back with "nő" selected: line 7 is "0"; lines 4 to 6 from the dialog.
    const QString copy = tp.paths.archiveFile(QStringLiteral("copy.orx"));
    // Writing back gives the same bytes as the original file, so the dialog kept every line it was
    // given.
    writeArchive(p.state(), copy, WriteMode::ReplaceSynced);
    QCOMPARE(readTestFile(copy), readTestFile(path));

    // A "2" in line 7 leaves "férfi" selected, so it is saved as "1".
    writeTestFile(path, archiveBytes("Kiss Anna", "t", "2", QByteArray(128, '1')));
    // The reread goes through the same dialog, and writing again shows which sex it left selected.
    readArchive(p.state(), path, ExamSlot::Own);
    writeArchive(p.state(), copy, WriteMode::ReplaceSynced);
    QCOMPARE(readTestFile(copy), archiveBytes("Kiss Anna", "t", "1", QByteArray(128, '1')));
}

void TestArchive::guestLoadLeavesTheOwnExamination()
{
    TestProgram tp;
    Program& p = *tp.program;
    tp.unlock();
    recordOf(p).personal.name = QStringLiteral("Saját Név");
    recordOf(p).scoreSource = ScoreSourceManual;
    answerOwn(recordOf(p));
    // A deliberately wrong Own score; the comparison with the rescored copy below shows that
    // loading a guest also rescores Own.
    recordOf(p).scoresOf(ExamSlot::Own).dominance = 999; // stale: the load rescores Own too
    const ExamRecord before = recordOf(p);

    const QString path = tp.paths.archiveFile(QStringLiteral("VENDEG.or1"));
    // The guest file marks the items of six segments, located through the Own slot's item layout.
    writeTestFile(path, archiveBytes("Vend\xE9g", "kontroll", "0", answersFor("apbcno", recordOf(p))));
    readArchive(p.state(), path, ExamSlot::Guest);

    QCOMPARE(p.results->guestNameField()->text(), QStringLiteral("Vendég"));
    QCOMPARE(p.results->guestFileField()->text(), QDir::toNativeSeparators(path));
    QCOMPARE(p.results->guestTopicField()->text(), QStringLiteral("kontroll"));
    const SlotScores& guest = recordOf(p).scoresOf(ExamSlot::Guest);
    // The expected counts, dominance and love follow from the segments marked in the file.
    QCOMPARE(guest.segmentCounts[0], std::uint8_t(8)); // A
    QCOMPARE(guest.segmentCounts[4], std::uint8_t(0)); // D
    QCOMPARE(guest.dominance, 101);
    QCOMPARE(guest.love, 48);

    // The Own side keeps its name, manual score source and answers.
    QCOMPARE(recordOf(p).personal.name, before.personal.name);
    QCOMPARE(recordOf(p).scoreSource, ScoreSourceManual);
    for (int n = 1; n <= ItemCount; ++n)
        QCOMPARE(int(recordOf(p).item(ExamSlot::Own, n).answer), int(before.item(ExamSlot::Own, n).answer));
    ExamRecord expected = before;
    scoreBothSlots(expected);
    QCOMPARE(recordOf(p).scoresOf(ExamSlot::Own).dominance, expected.scoresOf(ExamSlot::Own).dominance);
    // A guest load changes neither the caption nor the Own file field and shows no dialog.
    QCOMPARE(p.mainWindow->windowTitle(), MainWindow::initialCaption());
    QVERIFY(tp.platform.modalShown.isEmpty());
    QCOMPARE(p.results->ownFileField()->text(), QString());
}

void TestArchive::failedReadChangesNothing_data()
{
    // Own rows go through the Megnyit button, Guest rows call readArchive directly.
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("what"); // what stands at the path (see makeHostileEntry)
    // Rows without %1 compare their message as it stands.
    QTest::addColumn<QString>("error"); // %1: the path

    // "missing" places nothing at the path; the other kinds are made by makeHostileEntry.
    QTest::newRow("Own, missing file") << true << "missing" << "File not found.";
    QTest::newRow("Own, unreadable") << true << "folder" << "File access denied.";
    QTest::newRow("Guest, missing file") << false << "missing" << "File not found.";
    QTest::newRow("Guest, unreadable") << false << "folder" << "File access denied.";
    // Opening a FIFO does not wait for a writer.
    QTest::newRow("Own, FIFO") << true << "fifo" << "Cannot open file %1: not a regular file.";
    QTest::newRow("Guest, link to /dev/zero") << false << "zero link" << "Cannot open file %1: not a regular file.";
    QTest::newRow("Own, 200 MiB") << true << "200 MiB" << "Cannot open file %1: file too large.";
}

void TestArchive::failedReadChangesNothing()
{
    QFETCH(bool, own);
    QFETCH(QString, what);
    QFETCH(QString, error);

    TestProgram tp;
    Program& p = *tp.program;
    tp.unlock();
    // An examination in progress in both slots, shown in the results fields.
    const QString good = tp.paths.archiveFile(QStringLiteral("JO.orx"));
    writeTestFile(good, archiveBytes("J\xF3 Elek", "t\xE9ma", "0", QByteArray(128, '1')));
    readArchive(p.state(), good, ExamSlot::Own);
    readArchive(p.state(), good, ExamSlot::Guest);
    answerOwn(recordOf(p));
    recordOf(p).scoreSource = ScoreSourceManual;
    // Cleared so that only dialogs opened by the failing read would count.
    tp.platform.modalShown.clear();
    const Snapshot before = snapshot(p);

    const QString bad = tp.paths.archiveFile(QStringLiteral("ROSSZ.orx"));
    if (what != QLatin1String("missing"))
        makeHostileEntry(bad, what);
    if (own) {
        // The scripted open-file answer makes the button pick the bad path; the program reports
        // the error through the platform's error list.
        tp.platform.openFileAnswers = { bad };
        QTest::mouseClick(p.mainWindow->findChild<QToolButton*>(QStringLiteral("MegnyitGomb")), Qt::LeftButton);
    } else {
        try {
            readArchive(p.state(), bad, ExamSlot::Guest);
            QFAIL("the read did not fail");
        } catch (const InOutError& e) {
            // The exception is turned into the error box text by errorBoxText, so both branches
            // fill the same list and share one check.
            tp.platform.errors.append(errorBoxText(e.message()));
        }
    }

    // nativePath(bad) replaces %1, so the message must show the path in native form.
    QCOMPARE(tp.platform.errors, QStringList { error.arg(nativePath(bad)) });
    const Snapshot after = snapshot(p);
    compareRecords(after.record, before.record);
    QCOMPARE(after.resultsFields, before.resultsFields);
    QCOMPARE(after.caption, before.caption);
    QCOMPARE(after.dialogFields, before.dialogFields);
    QVERIFY(tp.platform.modalShown.isEmpty());
}

void TestArchive::failedWriteKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("error");
    QTest::newRow("read-only folder") << "readonly" << "File access denied.";
    QTest::newRow("disk full") << "full" << "Disk full.";
    QTest::newRow("folder gone") << "gone" << "Path not found.";
    QTest::newRow("line break in a text") << "linebreak" << "Line break in the text of archive line 3.";
}

void TestArchive::failedWriteKeepsTheEarlierFile()
{
    QFETCH(QString, how);
    QFETCH(QString, error);

    TestProgram tp;
    Program& p = *tp.program;
    // The file lives in its own folder, so the entry-list check at the end sees only what the
    // write left there.
    const QString folder = tp.root() + QStringLiteral("/masik");
    const QString path = folder + QStringLiteral("/KOVACS.orx");
    // The literal is split because a hex escape takes every hex digit that follows it, and 'c' is
    // one.
    const QByteArray earlier = archiveBytes("Kov\xE1" "cs", "r\xE9gi", "1", QByteArray(128, '0'));
    writeTestFile(path, earlier);
    recordOf(p).personal.name = QStringLiteral("Új adat");
    answerOwn(recordOf(p));

    std::optional<FileSizeLimit> limit;
    if (how == QLatin1String("readonly")) {
        // Removing write permission from the folder is not enough for a user who can write anyway,
        // so a probe file tests it. If the probe opens, permissions are restored and the row is
        // skipped.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user writes into read-only folders (root); the disk-full row covers the failure");
        }
    } else if (how == QLatin1String("full")) {
        // The limit is held in an optional so that it is released after the write, before the
        // checks read the file.
        limit.emplace(16);
    } else if (how == QLatin1String("linebreak")) {
        recordOf(p).personal.examDate = QStringLiteral("2024.\r\n03.12");
    }
    // The "gone" row writes into a folder that does not exist, while the earlier file stays in
    // place.
    const QString target = how == QLatin1String("gone") ? tp.root() + QStringLiteral("/nincs/KOVACS.orx") : path;

    try {
        writeArchive(p.state(), target, WriteMode::ReplaceSynced);
        QFAIL("the write did not fail");
    } catch (const RuntimeError& e) {
        QCOMPARE(errorBoxText(e.message()), error);
    }
    // Lift the limit and restore write access before the checks read the folder and the test
    // cleans up.
    limit.reset();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The earlier file is byte for byte unchanged, and no other file, hidden ones included, is
    // left beside it.
    QCOMPARE(readTestFile(path), earlier);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("KOVACS.orx") });
    // A failed write does not record its path in the Own file field.
    QCOMPARE(p.results->ownFileField()->text(), QString());
}

void TestArchive::megnyit()
{
    TestProgram tp;
    Program& p = *tp.program;
    tp.unlock();
    // Set to manual so that the check below shows that opening switches it back to automatic.
    recordOf(p).scoreSource = ScoreSourceManual;
    const QString path = tp.paths.archiveFile(QStringLiteral("NAGY.or2"));
    // Split for the same hex-escape reason: 'd' is a hex digit.
    writeTestFile(path, archiveBytes("Nagy Piroska", "csal\xE1" "d", "0", answersFor("ap", recordOf(p))));

    tp.platform.openFileAnswers = { path };
    QAction* item = p.mainWindow->findChild<QAction*>(QStringLiteral("Megnyit"));
    QVERIFY(item->isEnabled());
    item->trigger();

    // One open-file dialog, filtered to the .or? archives and started in the archive folder.
    QCOMPARE(tp.platform.openFileCalls.size(), 1);
    QCOMPARE(tp.platform.openFileCalls[0].filter, QStringLiteral("Ormix vizsg. eredm. (*.or?)"));
    QCOMPARE(tp.platform.openFileCalls[0].folder, QDir::toNativeSeparators(tp.paths.archiveDir()));
    QCOMPARE(recordOf(p).scoreSource, ScoreSourceAuto);
    QCOMPARE(recordOf(p).personal.name, QStringLiteral("Nagy Piroska"));
    QCOMPARE(recordOf(p).personal.topic, QStringLiteral("család"));
    // The expected octant, dominance and love values follow from the two segments marked in the
    // file.
    QCOMPARE(recordOf(p).scoresOf(ExamSlot::Own).octantScores[0], 16); // AP
    QCOMPARE(recordOf(p).scoresOf(ExamSlot::Own).dominance, 73);
    QCOMPARE(recordOf(p).scoresOf(ExamSlot::Own).love, 48);
    QCOMPARE(p.results->ownTopicField()->text(), QStringLiteral("család"));
    QCOMPARE(tp.platform.modalShown, QStringList { QStringLiteral("SzemAd") });
    // Opening through Megnyit sets the caption to the path; readArchive alone and the command-line
    // opening leave it at the initial caption.
    QCOMPARE(p.mainWindow->windowTitle(), QDir::toNativeSeparators(path));
    QVERIFY(tp.platform.errors.isEmpty());
}

void TestArchive::megnyitCancelled()
{
    TestProgram tp;
    Program& p = *tp.program;
    tp.unlock();
    recordOf(p).scoreSource = ScoreSourceManual;
    answerOwn(recordOf(p));
    const Snapshot before = snapshot(p);
    // No openFileAnswers are scripted, so the one dialog call returns nothing and the checks show
    // that nothing changed.
    QTest::mouseClick(p.mainWindow->findChild<QToolButton*>(QStringLiteral("MegnyitGomb")), Qt::LeftButton);
    QCOMPARE(tp.platform.openFileCalls.size(), 1);
    const Snapshot after = snapshot(p);
    compareRecords(after.record, before.record);
    QCOMPARE(after.caption, before.caption);
    QVERIFY(tp.platform.modalShown.isEmpty());
}

void TestArchive::commandLineArchiveOpensAtUnlock_data()
{
    QTest::addColumn<bool>("withPassword");
    QTest::newRow("archive only: opens when the password is typed") << false;
    // The password argument comes before the archive path.
    QTest::newRow("_ass=password; and archive: opens at start") << true;
}

void TestArchive::commandLineArchiveOpensAtUnlock()
{
    QFETCH(bool, withPassword);

    // The file is placed in a temporary folder outside the program's archive folder.
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("PARANCS.orx"));
    writeTestFile(path, archiveBytes("Parancssori", "t", "1", QByteArray(128, '1')));
    const QStringList arguments = withPassword ? QStringList { QStringLiteral("_ass=123456;"), path }
                                               : QStringList { path };
    TestProgram tp(arguments);
    Program& p = *tp.program;
    // Without the password argument nothing is opened until the password is typed.
    if (!withPassword) {
        QVERIFY(!p.mainWindow->unlocked());
        QVERIFY(tp.platform.modalShown.isEmpty());
        QCOMPARE(recordOf(p).personal.name, QString());
        tp.unlock();
    }
    QVERIFY(p.mainWindow->unlocked());
    QCOMPARE(tp.platform.modalShown, QStringList { QStringLiteral("SzemAd") });
    QCOMPARE(recordOf(p).personal.name, QStringLiteral("Parancssori"));
    QCOMPARE(recordOf(p).scoreSource, ScoreSourceAuto);
    QCOMPARE(recordOf(p).scoresOf(ExamSlot::Own).segmentCounts[0], std::uint8_t(8));
    QCOMPARE(p.results->ownFileField()->text(), QDir::toNativeSeparators(path));
    // The command-line opening keeps the initial caption, unlike Megnyit.
    QCOMPARE(p.mainWindow->windowTitle(), MainWindow::initialCaption());
    QVERIFY(tp.platform.errors.isEmpty());
}

void TestArchive::unreadableCommandLineArchiveKeepsTheProgramLocked_data()
{
    QTest::addColumn<bool>("withPassword");
    QTest::newRow("archive only: tried when the password is typed") << false;
    QTest::newRow("_ass=password; and archive: tried at start") << true;
}

// The failed opening abandons the unlock; every later match of the password
// tries the same opening again, so the program stays locked until the file
// can be read.
void TestArchive::unreadableCommandLineArchiveKeepsTheProgramLocked()
{
    QFETCH(bool, withPassword);
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("KOVACS.orx"));
    const QStringList arguments = withPassword ? QStringList { QStringLiteral("_ass=123456;"), path }
                                               : QStringList { path };
    TestProgram tp(arguments);
    Program& p = *tp.program;
    // Kept so the password can be retyped into the same field below.
    QLineEdit* field = p.mainWindow->passwordField();
    if (!withPassword) {
        QVERIFY(tp.platform.errors.isEmpty());
        tp.unlock();
    }
    QVERIFY(!p.mainWindow->unlocked());
    // The missing file is reported once, and the typed password stays in the field.
    QCOMPARE(tp.platform.errors, QStringList { QStringLiteral("File not found.") });
    QCOMPARE(field->text(), p.state().programPassword());
    QVERIFY(tp.platform.modalShown.isEmpty());
    // An empty score source shows that the record was never filled.
    QCOMPARE(recordOf(p).scoreSource, QString());

    // Typed again: the same failure, still locked.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, p.state().programPassword().right(1));
    QVERIFY(!p.mainWindow->unlocked());
    QCOMPARE(tp.platform.errors.size(), 2);
    QCOMPARE(tp.platform.errors.at(1), QStringLiteral("File not found."));

    // Once the file is there, the next match opens it and unlocks.
    writeTestFile(path, archiveBytes("Parancssori", "t", "1", QByteArray(128, '1')));
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, p.state().programPassword().right(1));
    QVERIFY(p.mainWindow->unlocked());
    QCOMPARE(tp.platform.modalShown, QStringList { QStringLiteral("SzemAd") });
    QCOMPARE(recordOf(p).personal.name, QStringLiteral("Parancssori"));
    // The successful opening adds no error to the two already there.
    QCOMPARE(tp.platform.errors.size(), 2);
}

void TestArchive::commandLineArchiveWaitsBehindTheResumeQuestion_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("held");
    // In each row, answers lists the replies to the yes/no questions in order, and held is the
    // name the record holds at the end.
    QTest::newRow("Folytatja? Nem: put away, the file opens") << QList<bool> { false } << "Parancssori";
    QTest::newRow("Folytatja? Igen, Eldobja? Nem: the resumed one stays") << QList<bool> { true, false } << "Félbe Hagyott";
    QTest::newRow("Folytatja? Igen, Eldobja? Igen: the file opens") << QList<bool> { true, true } << "Parancssori";
}

// Started with a file while an examination was left unfinished: the question
// about that examination comes first, and the file waits behind it; a
// resumed examination is replaced only after "Eldobja?".
void TestArchive::commandLineArchiveWaitsBehindTheResumeQuestion()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QString, held);
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("PARANCS.orx"));
    writeTestFile(path, archiveBytes("Parancssori", "t", "1", QByteArray(128, '1')));

    // A run that stopped while its subject answered.
    auto stopped = std::make_unique<TestProgram>();
    stopped->unlock();
    // The script fills the personal data dialog shown by UjVizsgalat with the unfinished subject.
    stopped->platform.modalScripts.append([](QDialog& dialog) {
        PersonalData f;
        f.code = QStringLiteral("FELBE");
        f.name = QStringLiteral("Félbe Hagyott");
        f.topic = QStringLiteral("t");
        static_cast<PersonalDataDialog&>(dialog).setFields(f);
    });
    stopped->program->mainWindow->findChild<QAction*>(QStringLiteral("UjVizsgalat"))->trigger();
    // The next dialog, shown by Felvetel, is answered with its IgenGomb button.
    stopped->platform.modalScripts.append(
        [](QDialog& q) { QTest::mouseClick(q.findChild<QPushButton*>(QStringLiteral("IgenGomb")), Qt::LeftButton); });
    stopped->program->mainWindow->findChild<QAction*>(QStringLiteral("Felvetel"))->trigger();
    // Waits until the recovery files are on disk, so the copy below finds them.
    stopped->program->recovery().state().waitUntilSynced();

    // Created unstarted so that the recovery files are in its folder before start runs.
    const std::unique_ptr<TestProgram> tp = TestProgram::unstarted({ path });
    for (const QFileInfo& kept : QDir(stopped->root()).entryInfoList({ QStringLiteral("folyamatban*") }, QDir::Files))
        QVERIFY(QFile::copy(kept.filePath(), tp->root() + QLatin1Char('/') + kept.fileName()));
    // The earlier run is destroyed before the new one starts.
    stopped.reset();
    tp->program->start();
    // Yes/no answers are consumed in order: "Folytatja?" first, then "Eldobja?" if it is asked.
    tp->platform.yesNoAnswers = answers;
    QStringList shownAt;
    // Two scripts, each recording which name the record holds when a dialog is shown; the last one
    // is checked against held.
    for (int i = 0; i < 2; ++i)
        tp->platform.modalScripts.append([&](QDialog&) { shownAt << recordOf(*tp->program).personal.name; });
    tp->unlock();
    // Answering "Nem" to "Folytatja?" asks no second question, so the question count equals the
    // number of answers given.
    QCOMPARE(tp->platform.questions.size(), answers.size());
    QVERIFY2(tp->platform.questions.value(0).endsWith(QStringLiteral("Folytatja?")), qPrintable(tp->platform.questions.value(0)));
    if (answers.size() > 1)
        QCOMPARE(tp->platform.questions.at(1), QStringLiteral("ORMIX: A folyamatban lévő vizsgálat nincs mentve. Eldobja?"));
    QCOMPARE(recordOf(*tp->program).personal.name, held);
    QCOMPARE(shownAt.constLast(), held);
    QVERIFY(tp->platform.errors.isEmpty());
}

ORMIX_TEST_MAIN(TestArchive)
#include "test_archive.moc"
