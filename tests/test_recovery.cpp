// The examination in progress on disk: written after every answer, step,
// personal data review and manual entry; removed by every save, by a
// confirmed new examination and at a normal exit; kept when the program
// dies; offered again at unlock.
#include "drive_widgets.h"
#include "test_program.h"

#include "questionnaire/questionnaire_window.h"
#include "record/kept_examination.h"
#include "record/recovery_file.h"
#include "record/save_names.h"
#include "results/results_window.h"
#include "common/file_writer.h"
#include "common/windows1250.h"
#include "scoring/manual_entry_dialog.h"
#include "subject/personal_data_dialog.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace {

PersonalData kovacs()
{
    PersonalData f;
    f.code = QStringLiteral("KOVACS");
    f.name = QStringLiteral("Kovács Éva");
    f.birthDate = QStringLiteral("1980.05.17");
    f.examDate = QStringLiteral("2026.12.12");
    f.examiner = QStringLiteral("Dr. Szabó Ödön");
    f.education = QStringLiteral("érettségi");
    f.topic = QStringLiteral("pályaválasztás");
    f.sex = Sex::Female;
    return f;
}

// The archive lines of kovacs() in Windows-1250, then the answers line.
QByteArray archiveBytes(const QByteArray& answers, const QByteArray& name = "Kov\xe1" "cs \xc9va")
{
    return name + "\r\n1980.05.17\r\n2026.12.12\r\nDr. Szab\xf3 \xd6" "d\xf6n\r\n\xe9retts\xe9gi\r\n"
                  "p\xe1lyav\xe1laszt\xe1s\r\n0\r\n" + answers + "\r\n";
}

QByteArray recoveryBytes(const QByteArray& answers, int item, const QByteArray& name = "Kov\xe1" "cs \xc9va")
{
    return archiveBytes(answers, name) + QByteArray::number(item) + "\r\nKOVACS\r\n";
}

// A recovery file the program wrote, without its sequence number (its last
// line): the state it holds. Anything else comes back as it is, and fails
// the comparison it is in.
QByteArray stateOf(const QByteArray& file)
{
    const QList<QByteArray> lines = file.split('\n');
    if (lines.size() != RecoveryLineCount + 1 || !lines.last().isEmpty())
        return file;
    bool numbered = false;
    lines.at(RecoveryLineCount - 1).chopped(1).toULongLong(&numbered);
    return numbered ? file.left(file.size() - lines.at(RecoveryLineCount - 1).size() - 1) : file;
}

QByteArray readState(const QString& path)
{
    return stateOf(readTestFile(path));
}

// Given answers first, the rest not answered.
QByteArray answered(const QByteArray& given)
{
    return given + QByteArray(ItemCount - given.size(), '2');
}

void click(QWidget& window, const char* name)
{
    QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
}

void key(QWidget& window, Qt::Key k)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::simulateEvent(target, true, k, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(target, false, k, Qt::NoModifier, QString(), false);
}

QString counter(QWidget& questionnaire)
{
    return control<QLabel>(questionnaire, "Szamlalo")->text();
}

// An unlocked program on which the tests run examinations.
struct Exam {
    TestProgram tp;

    Exam() { tp.unlock(); }
    Program& program() { return *tp.program; }
    ScriptedPlatform& platform() { return tp.platform; }
    QString recovery() const { return tp.paths.recoveryFile(); }
    // What is on the disk once the writer's thread has done its work.
    bool recoveryExists() const
    {
        tp.program->recovery().state().waitUntilSynced();
        return QFileInfo::exists(recovery());
    }
    QByteArray recoveryFile() const
    {
        tp.program->recovery().state().waitUntilSynced();
        return readState(recovery());
    }

    void trigger(const char* action)
    {
        program().mainWindow->findChild<QAction*>(QLatin1String(action))->trigger();
    }
    void onNextModal(std::function<void(QDialog&)> script) { platform().modalScripts.append(std::move(script)); }
    // "Új vizsgálat" with the test's personal data.
    void newExamination()
    {
        onNextModal([](QDialog& dialog) { static_cast<PersonalDataDialog&>(dialog).setFields(kovacs()); });
        trigger("UjVizsgalat");
    }
    // "Felvétel", with `steps` run while the questionnaire is open.
    void questionnaire(std::function<void(QDialog&)> steps)
    {
        onNextModal(std::move(steps));
        trigger("Felvetel");
    }
    // A new examination with items 1 to 3 answered "igaz", "nem igaz", "igaz".
    void threeAnswered()
    {
        newExamination();
        questionnaire([](QDialog& q) {
            click(q, "IgenGomb");
            key(q, Qt::Key_Right);
            key(q, Qt::Key_Left);
        });
        QCOMPARE(recoveryFile(), recoveryBytes(answered("101"), 4));
    }
};

// The writer's steps as they happen, with the thread that took them.
struct Step {
    WriteStep step;
    QByteArray path, target;
    std::thread::id thread;
};
std::mutex stepsMutex;
QList<Step> steps;
// Set by a test to hold the writer's thread after a step.
std::function<void(const Step&)> afterStep;

void recordStep(WriteStep step, const QByteArray& path, const QByteArray& target, QByteArrayView)
{
    Step s { step, path, target, std::this_thread::get_id() };
    {
        std::lock_guard lock(stepsMutex);
        steps.append(s);
    }
    if (afterStep)
        afterStep(s);
}

// Installs the recorder for one test.
struct StepRecording {
    StepRecording()
    {
        steps.clear();
        setWriteStepRecorder(recordStep);
    }
    ~StepRecording()
    {
        setWriteStepRecorder(nullptr);
        afterStep = nullptr;
    }
    QList<Step> taken()
    {
        std::lock_guard lock(stepsMutex);
        return steps;
    }
};

enum class Route { Mehet, Igen, StandardDialog, ExitWithSave, ExitWithoutSave, NewExamination };

// What the Own examination holds that no archive file has, and the command
// that would replace it.
enum class Unsaved { Answers, PersonalData, ManualScores };
enum class Replacing { Megnyit, HandOver, NewExamination, Sajat };

const QString DiscardQuestion = QStringLiteral("ORMIX: A folyamatban lévő vizsgálat nincs mentve. Eldobja?");

} // namespace
Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Unsaved)
Q_DECLARE_METATYPE(Replacing)

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void writtenAfterEveryChange();
    void removedOnEveryRoute_data();
    void removedOnEveryRoute();
    void newExaminationDeclinedKeepsAll();
    void replacingUnsavedAsks_data();
    void replacingUnsavedAsks();
    void openedArchiveIsNotInProgress();
    void keptWhenTheProgramDies();
    void resumeYes();
    void resumeNoPutsItAway_data();
    void resumeNoPutsItAway();
    void putAwayTakesTheNameFreeAtTheMove();
    void unreadableIsOfferedToBeSetAside_data();
    void unreadableIsOfferedToBeSetAside();
    void failedWriteIsToldAtTheClose_data();
    void failedWriteIsToldAtTheClose();
    void syncedBeforeItIsRenamedIntoPlace();
    void latestStateIsWrittenNext();
};

void TestRecovery::writtenAfterEveryChange()
{
    Exam e;
    e.newExamination();
    // Personal data alone is no examination in progress yet.
    QVERIFY(!e.recoveryExists());

    e.questionnaire([&](QDialog& q) {
        click(q, "IgenGomb");
        QCOMPARE(e.recoveryFile(), recoveryBytes(answered("1"), 2));
        key(q, Qt::Key_Right);
        QCOMPARE(e.recoveryFile(), recoveryBytes(answered("10"), 3));
        click(q, "ElozoGomb");
        QCOMPARE(e.recoveryFile(), recoveryBytes(answered("10"), 2));
        click(q, "ElozoGomb");
        QCOMPARE(e.recoveryFile(), recoveryBytes(answered("10"), 1));
        click(q, "KovetkezoGomb");
        QCOMPARE(e.recoveryFile(), recoveryBytes(answered("10"), 2));
        // Changing an earlier answer moves on by one.
        click(q, "IgenGomb");
        QCOMPARE(e.recoveryFile(), recoveryBytes(answered("11"), 3));
    });

    // The review in the personal data dialog.
    e.onNextModal([](QDialog& dialog) {
        auto& szemAd = static_cast<PersonalDataDialog&>(dialog);
        PersonalData f = szemAd.fields();
        f.name = QStringLiteral("Kovács Eszter");
        szemAd.setFields(f);
    });
    e.trigger("SzemelyiAdatok");
    const QByteArray reviewed = recoveryBytes(answered("11"), 3, "Kov\xe1" "cs Eszter");
    QCOMPARE(e.recoveryFile(), reviewed);

    // A manual entry writes it again (here: after it was lost).
    QVERIFY(QFile::remove(e.recovery()));
    e.onNextModal([](QDialog& dialog) {
        auto& entry = static_cast<ManualEntryDialog&>(dialog);
        for (int octant = 0; octant < OctantCount; ++octant)
            entry.field(octant)->setText(QStringLiteral("5"));
        click(dialog, "KeszGomb");
    });
    e.trigger("KeziAdatbevitel");
    QCOMPARE(e.recoveryFile(), reviewed);
    QVERIFY(e.platform().errors.isEmpty());
}

void TestRecovery::removedOnEveryRoute_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("archive"); // the file it is saved to; empty: none
    QTest::newRow("mehet") << Route::Mehet << "KOVACS.orx";
    QTest::newRow("igen") << Route::Igen << "KOVACS.orx";
    QTest::newRow("standard save dialog") << Route::StandardDialog << "masik.orx";
    QTest::newRow("save at exit") << Route::ExitWithSave << "KOVACS.orx";
    QTest::newRow("exit without saving") << Route::ExitWithoutSave << "";
    QTest::newRow("new examination confirmed") << Route::NewExamination << "";
}

void TestRecovery::removedOnEveryRoute()
{
    QFETCH(Route, route);
    QFETCH(QString, archive);
    Exam e;
    e.threeAnswered();
    const auto mehet = [](QDialog& dialog) { click(dialog, "MehetGomb"); };
    switch (route) {
    case Route::Mehet:
        e.onNextModal(mehet);
        e.trigger("Ment");
        break;
    case Route::Igen:
        writeTestFile(e.tp.paths.archiveFile(archive), "old\r\n");
        e.onNextModal([](QDialog& dialog) {
            click(dialog, "NevGomb1"); // the taken KOVACS.orx
            click(dialog, "MehetGomb");
        });
        e.onNextModal([](QDialog& dialog) { click(dialog, "IgenGomb"); });
        e.trigger("Ment");
        break;
    case Route::StandardDialog:
        e.onNextModal([](QDialog& dialog) { click(dialog, "ElterekGomb"); });
        e.platform().saveFileAnswers = { e.tp.paths.archiveFile(archive) };
        e.trigger("Ment");
        break;
    case Route::ExitWithSave:
    case Route::ExitWithoutSave:
        e.program().mainWindow->show();
        e.platform().yesNoAnswers = { true, route == Route::ExitWithSave };
        e.onNextModal(mehet);
        e.trigger("Kilep");
        QVERIFY(!e.program().mainWindow->isVisible());
        break;
    case Route::NewExamination:
        e.platform().yesNoAnswers = { true };
        e.trigger("UjVizsgalat");
        QCOMPARE(e.platform().questions,
                 QStringList { QStringLiteral("ORMIX: A folyamatban lévő vizsgálat nincs mentve. Eldobja?") });
        QCOMPARE(recordOf(e.program()).item(ExamSlot::Own, 1).answer, AnswerNone);
        break;
    }
    QVERIFY(!e.recoveryExists());
    if (!archive.isEmpty())
        QCOMPARE(readTestFile(e.tp.paths.archiveFile(archive)), archiveBytes(answered("101")));
    QVERIFY(e.platform().errors.isEmpty());
}

void TestRecovery::newExaminationDeclinedKeepsAll()
{
    Exam e;
    e.threeAnswered();
    const QStringList modalsBefore = e.platform().modalShown;
    e.platform().yesNoAnswers = { false };
    e.trigger("UjVizsgalat");
    QCOMPARE(e.platform().questions.size(), 1);
    QCOMPARE(e.platform().modalShown, modalsBefore); // no personal data dialog
    QCOMPARE(recordOf(e.program()).currentItem, 4);
    QCOMPARE(recordOf(e.program()).item(ExamSlot::Own, 2).answer, AnswerFalse);
    QCOMPARE(e.program().personalData->fields().name, kovacs().name);
    QCOMPARE(e.recoveryFile(), recoveryBytes(answered("101"), 4));
}

void TestRecovery::replacingUnsavedAsks_data()
{
    QTest::addColumn<Unsaved>("unsaved");
    QTest::addColumn<Replacing>("replacing");
    QTest::addColumn<bool>("discard");
    const std::pair<const char*, Unsaved> held[] = { { "answers", Unsaved::Answers },
                                                      { "personal data", Unsaved::PersonalData },
                                                      { "manual scores", Unsaved::ManualScores } };
    const std::pair<const char*, Replacing> commands[] = { { "Megnyit", Replacing::Megnyit },
                                                           { "hand-over", Replacing::HandOver },
                                                           { "Új vizsgálat", Replacing::NewExamination },
                                                           { "Saját", Replacing::Sajat } };
    for (const auto& [what, unsaved] : held)
        for (const auto& [command, replacing] : commands)
            for (const bool discard : { false, true })
                QTest::addRow("%s, %s, %s", what, command, discard ? "Igen" : "Nem") << unsaved << replacing << discard;
}

// Whatever the Own examination holds that is in no file, no command replaces
// it without the examiner's word; "Nem" keeps the record, the dialog's
// controls and the recovery file, and asks for no file.
void TestRecovery::replacingUnsavedAsks()
{
    QFETCH(Unsaved, unsaved);
    QFETCH(Replacing, replacing);
    QFETCH(bool, discard);
    Exam e;
    const QString other = e.tp.paths.archiveFile(QStringLiteral("MASIK.orx"));
    writeTestFile(other, archiveBytes(QByteArray(ItemCount, '0'), "M\xe1sik M\xe1ria"));
    switch (unsaved) {
    case Unsaved::Answers:
        e.threeAnswered();
        break;
    case Unsaved::PersonalData:
        e.newExamination(); // typed into the dialog, nothing answered
        break;
    case Unsaved::ManualScores:
        e.onNextModal([](QDialog& dialog) {
            for (int o = 0; o < OctantCount; ++o)
                static_cast<ManualEntryDialog&>(dialog).field(o)->setText(QStringLiteral("5"));
            click(dialog, "KeszGomb");
        });
        e.trigger("KeziAdatbevitel");
        break;
    }
    QVERIFY(e.program().state().ownUnsaved());
    const PersonalData shown = e.program().personalData->fields();
    const auto ownAnswers = [&e] {
        QByteArray given;
        for (int n = 1; n <= ItemCount; ++n)
            given += char('0' + e.program().state().record().item(ExamSlot::Own, n).answer);
        return given;
    };
    const QByteArray answers = ownAnswers();
    const SlotScores scores = e.program().state().record().scoresOf(ExamSlot::Own);
    const bool recoveryBefore = e.recoveryExists();
    const QByteArray recovery = recoveryBefore ? e.recoveryFile() : QByteArray();
    const QStringList modalsBefore = e.platform().modalShown;

    e.platform().yesNoAnswers = { discard };
    e.platform().openFileAnswers = { other };
    switch (replacing) {
    case Replacing::Megnyit:
        e.trigger("Megnyit");
        break;
    case Replacing::HandOver:
        e.program().handOver({ other });
        break;
    case Replacing::NewExamination:
        e.trigger("UjVizsgalat");
        break;
    case Replacing::Sajat: // the results window's own file
        click(*e.program().results, "Button18");
        break;
    }
    QCOMPARE(e.platform().questions, QStringList { DiscardQuestion });
    if (discard) {
        // Given up, it is kept on disk no longer, whichever command replaced it.
        QVERIFY(!e.recoveryExists());
        QVERIFY(!QFileInfo::exists(e.program().recovery().state().freshPath()));
        const bool dialog = replacing == Replacing::Megnyit || replacing == Replacing::Sajat;
        QCOMPARE(e.platform().openFileCalls.size(), dialog ? 1 : 0);
        QCOMPARE(e.program().personalData->fields().name,
                 replacing == Replacing::NewExamination ? QString() : QStringLiteral("Másik Mária"));
        return;
    }
    // The file dialog was not even shown.
    QVERIFY(e.platform().openFileCalls.isEmpty());
    QCOMPARE(e.platform().modalShown, modalsBefore);
    QCOMPARE(e.program().personalData->fields(), shown);
    QCOMPARE(ownAnswers(), answers);
    QCOMPARE(e.program().state().record().scoresOf(ExamSlot::Own).octantScores, scores.octantScores);
    QCOMPARE(e.recoveryExists(), recoveryBefore);
    if (recoveryBefore)
        QCOMPARE(e.recoveryFile(), recovery);
    QVERIFY(e.program().state().ownUnsaved());
}

void TestRecovery::openedArchiveIsNotInProgress()
{
    Exam e;
    const QString path = e.tp.paths.archiveFile(QStringLiteral("KOVACS.orx"));
    writeTestFile(path, archiveBytes(QByteArray(ItemCount, '1')));
    e.platform().openFileAnswers = { path };
    e.trigger("Megnyit");
    QVERIFY(!e.recoveryExists());

    e.questionnaire([&](QDialog& q) {
        click(q, "KovetkezoGomb");
        QCOMPARE(counter(q), QStringLiteral("2/128"));
        QVERIFY(!e.recoveryExists());
        // Changing an answer makes it an examination in progress.
        click(q, "NemGomb");
        QCOMPARE(e.recoveryFile(), recoveryBytes("10" + QByteArray(ItemCount - 2, '1'), 3));
    });
    // Saved again, it is no longer in progress: "Új vizsgálat" asks nothing.
    e.onNextModal([](QDialog& dialog) { click(dialog, "MehetGomb"); });
    e.trigger("Ment");
    QVERIFY(!e.recoveryExists());
    e.trigger("UjVizsgalat");
    QVERIFY(e.platform().questions.isEmpty());
}

// The subject answers in a program of its own (tools/kill_loop_subject.cpp:
// item n "igaz" when n % 3 == 0), which is killed (SIGKILL) as soon as the
// key handler of its third answer has returned: nothing ends in order, no
// thread finishes its write. Every answer given is in the file the next
// start reads, and the examination goes on after the last of them.
void TestRecovery::keptWhenTheProgramDies()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const InstallPaths paths(base.filePath(QStringLiteral("ormix")));
    QProcess subject;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORMIX_HOME"), paths.root());
    subject.setProcessEnvironment(environment);
    subject.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    subject.start(QStringLiteral(KILL_LOOP_SUBJECT_BIN), QStringList());
    QVERIFY(subject.waitForStarted());
    int last = 0;
    QDeadlineTimer deadline(60000);
    while (last < 3 && !deadline.hasExpired()) {
        if (!subject.canReadLine() && !subject.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (subject.canReadLine()) {
            const QByteArray line = subject.readLine().trimmed();
            if (line.startsWith("answered "))
                last = line.mid(9).toInt();
        }
    }
    subject.kill();
    QVERIFY(subject.waitForFinished());
    QVERIFY2(last >= 3, "the subject did not answer three items");

    const RecoveryState state(paths.recoveryFile());
    const KeptExamination found = findKeptExamination(state.path(), state.freshPath());
    const KeptFile* offered = found.offered();
    QVERIFY2(offered, qPrintable(QStringLiteral("nothing kept: ") + found.synced.reason + QStringLiteral(" / ")
                                 + found.fresh.reason));
    const RecoveryContent kept = *offered->content;
    QVERIFY(answeredCount(kept.archive) >= last);
    for (int n = 1; n <= answeredCount(kept.archive); ++n)
        QCOMPARE(int(kept.archive.answers[n - 1]), n % 3 == 0 ? int(AnswerTrue) : int(AnswerFalse));
    QCOMPARE(kept.currentItem, answeredCount(kept.archive) + 1);
    QCOMPARE(kept.archive.personal.name, QStringLiteral("Megszakított Márta"));
}

void TestRecovery::resumeYes()
{
    TestProgram tp;
    const QByteArray fixture = readTestFile(fixturePath(QStringLiteral("recovery/folyamatban.orx")));
    QVERIFY(!fixture.isEmpty());
    writeTestFile(tp.paths.recoveryFile(), fixture);
    // Never offered before unlock: it holds a subject's data.
    tp.program->mainWindow->passwordField()->setText(QStringLiteral("12345"));
    QVERIFY(tp.platform.questions.isEmpty());

    tp.platform.yesNoAnswers = { true };
    QString reviewedCode;
    tp.platform.modalScripts.append([&](QDialog& dialog) {
        reviewedCode = static_cast<PersonalDataDialog&>(dialog).fields().code;
    });
    tp.unlock();
    QCOMPARE(tp.platform.questions,
             QStringList { QStringLiteral("ORMIX: Befejezetlen vizsgálat maradt: Kovács Éva („pályaválasztás”), 60/128 válasz. Folytatja?") });
    QCOMPARE(tp.platform.modalShown, QStringList { QStringLiteral("SzemAd") });
    QCOMPARE(reviewedCode, QStringLiteral("KOVACS"));

    Program& p = *tp.program;
    QCOMPARE(recordOf(p).personal.code, QStringLiteral("KOVACS"));
    QCOMPARE(recordOf(p).personal.topic, QStringLiteral("pályaválasztás"));
    QVERIFY(!(p.personalData->fields().sex == Sex::Male));
    for (int n = 1; n <= ItemCount; ++n)
        QCOMPARE(recordOf(p).item(ExamSlot::Own, n).answer, n > 60 ? AnswerNone : n % 3 == 0 ? AnswerTrue : AnswerFalse);
    QCOMPARE(recordOf(p).currentItem, 61);
    QCOMPARE(recordOf(p).scoreSource, QStringLiteral("auto"));
    QCOMPARE(p.mainWindow->windowTitle(), QStringLiteral("folytatás: Kovács Éva"));
    // Still in progress, and kept as it was.
    QCOMPARE(readState(tp.paths.recoveryFile()), fixture);
    QVERIFY(tp.platform.errors.isEmpty());

    // "Felvétel" goes on at item 61 with the earlier answers in place.
    tp.platform.modalScripts.append([&](QDialog& q) {
        QCOMPARE(counter(q), QStringLiteral("61/128"));
        click(q, "ElozoGomb");
        QCOMPARE(counter(q), QStringLiteral("60/128"));
        QVERIFY(control<QPushButton>(q, "KovetkezoGomb")->isEnabled());
    });
    p.mainWindow->findChild<QAction*>(QStringLiteral("Felvetel"))->trigger();
    QCOMPARE(splitLines(decode1250(readTestFile(tp.paths.recoveryFile()))).at(8), QStringLiteral("60"));
}

void TestRecovery::resumeNoPutsItAway_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("target"); // empty: no free name
    const QStringList names = proposedArchiveNames(QStringLiteral("KOVACS"));
    QTest::newRow("empty archive") << QStringList() << "KOVACS.orx";
    QTest::newRow("orx and or1 taken") << names.mid(0, 2) << "KOVACS.or2";
    QTest::newRow("only or3 taken") << QStringList { names.at(3) } << "KOVACS.or4";
    QTest::newRow("orx to or8 and or9 taken, or1 free")
        << (QStringList(names.mid(2)) << names.at(0)) << "KOVACS.or1";
    QTest::newRow("all ten taken") << names << "";
}

void TestRecovery::resumeNoPutsItAway()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, target);
    TestProgram tp;
    const QByteArray fixture = readTestFile(fixturePath(QStringLiteral("recovery/folyamatban.orx")));
    writeTestFile(tp.paths.recoveryFile(), fixture);
    for (const QString& name : taken)
        writeTestFile(tp.paths.archiveFile(name), name.toLatin1());

    tp.platform.yesNoAnswers = { false };
    tp.unlock();
    QCOMPARE(tp.platform.questions.size(), 1);
    QVERIFY(recordOf(*tp.program).item(ExamSlot::Own, 1).answer == AnswerNone);
    QCOMPARE(tp.program->mainWindow->windowTitle(), MainWindow::initialCaption());
    QVERIFY(tp.program->mainWindow->unlocked());
    for (const QString& name : taken)
        QCOMPARE(readTestFile(tp.paths.archiveFile(name)), name.toLatin1());

    if (target.isEmpty()) {
        QCOMPARE(tp.platform.errors.size(), 1);
        QVERIFY(tp.platform.errors.at(0).contains(nativePath(tp.paths.archiveFile(QStringLiteral("KOVACS.or9")))));
        QVERIFY(tp.platform.messages.isEmpty());
        QCOMPARE(readTestFile(tp.paths.recoveryFile()), fixture);
        return;
    }
    const QString path = tp.paths.archiveFile(target);
    QCOMPARE(tp.platform.messages, QStringList { QStringLiteral("ORMIX: A befejezetlen vizsgálat mentve: ") + nativePath(path) });
    // The archive file is the first 8 lines, as any save writes them.
    QCOMPARE(readTestFile(path), fixture.left(fixture.indexOf("\r\n61\r\n") + 2));
    QVERIFY(!QFileInfo::exists(tp.paths.recoveryFile()));
    QVERIFY(tp.platform.errors.isEmpty());
}

void TestRecovery::putAwayTakesTheNameFreeAtTheMove()
{
    TestProgram tp;
    const QByteArray fixture = readTestFile(fixturePath(QStringLiteral("recovery/folyamatban.orx")));
    writeTestFile(tp.paths.recoveryFile(), fixture);
    const QString orx = tp.paths.archiveFile(QStringLiteral("KOVACS.orx"));
    // While the question is read, another copy saves KOVACS.orx.
    tp.platform.meanwhile = [&] {
        QCOMPARE(QProcess::execute(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("printf 'theirs' > \"$0\""), orx }), 0);
    };
    tp.platform.yesNoAnswers = { false };
    tp.unlock();
    QCOMPARE(readTestFile(orx), QByteArray("theirs"));
    const QString or1 = tp.paths.archiveFile(QStringLiteral("KOVACS.or1"));
    QCOMPARE(readTestFile(or1), fixture.left(fixture.indexOf("\r\n61\r\n") + 2));
    QCOMPARE(tp.platform.messages, QStringList { QStringLiteral("ORMIX: A befejezetlen vizsgálat mentve: ") + nativePath(or1) });
    QVERIFY(!QFileInfo::exists(tp.paths.recoveryFile()));
    QVERIFY(tp.platform.errors.isEmpty());
}

void TestRecovery::unreadableIsOfferedToBeSetAside_data()
{
    QTest::addColumn<QString>("kind"); // "bytes", or an entry of makeHostileEntry
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("setAside");
    const QByteArray cut = recoveryBytes(answered("1"), 2).left(150); // within the answers
    QTest::newRow("empty, set aside") << "bytes" << QByteArray() << "empty file" << true;
    QTest::newRow("empty, left") << "bytes" << QByteArray() << "empty file" << false;
    QTest::newRow("cut short, set aside") << "bytes" << cut << "incomplete file" << true;
    QTest::newRow("cut short, left") << "bytes" << cut << "incomplete file" << false;
    QTest::newRow("item past 128") << "bytes" << archiveBytes(answered("1")) + "129\r\nKOVACS\r\n" << "damaged file" << true;
}

void TestRecovery::unreadableIsOfferedToBeSetAside()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(bool, setAside);
    TestProgram tp;
    const QString path = tp.paths.recoveryFile();
    if (kind == QLatin1String("bytes"))
        writeTestFile(path, content);
    else
        makeHostileEntry(path, kind);

    tp.platform.yesNoAnswers = { setAside };
    tp.unlock();
    QVERIFY(tp.program->mainWindow->unlocked());
    QCOMPARE(tp.platform.questions,
             QStringList { QStringLiteral("ORMIX: A befejezetlen vizsgálat fájlja nem olvasható (%1). Félreteszi?").arg(reason) });
    QVERIFY(tp.platform.errors.isEmpty());

    const QStringList asideNames = QDir(tp.root()).entryList({ QStringLiteral("folyamatban-*.hibas") },
                                                             QDir::AllEntries | QDir::System);
    if (setAside) {
        QCOMPARE(asideNames.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^folyamatban-\\d{8}-\\d{6}\\.hibas$")).match(asideNames.at(0)).hasMatch());
        const QString aside = tp.paths.file(asideNames.at(0));
        if (kind == QLatin1String("bytes"))
            QCOMPARE(readTestFile(aside), content); // its bytes kept
        else
            QVERIFY(QFileInfo(aside).isDir());
        QVERIFY(!QFileInfo::exists(path));
    } else {
        QVERIFY(asideNames.isEmpty());
    }

    // An examination of this run: kept in the file's place when it was set
    // aside; otherwise never written over it, and the examiner is told at
    // the questionnaire's close, not while the subject answers.
    tp.platform.modalScripts.append([](QDialog& dialog) { static_cast<PersonalDataDialog&>(dialog).setFields(kovacs()); });
    tp.program->mainWindow->findChild<QAction*>(QStringLiteral("UjVizsgalat"))->trigger();
    QStringList errorsWhileAnswering;
    tp.platform.modalScripts.append([&](QDialog& q) {
        key(q, Qt::Key_Left);
        key(q, Qt::Key_Left);
        errorsWhileAnswering = tp.platform.errors;
    });
    tp.program->mainWindow->findChild<QAction*>(QStringLiteral("Felvetel"))->trigger();
    QCOMPARE(recordOf(*tp.program).currentItem, 3);
    QVERIFY(errorsWhileAnswering.isEmpty());
    if (setAside) {
        QCOMPARE(readState(path), recoveryBytes(answered("11"), 3));
        QVERIFY(tp.platform.errors.isEmpty());
    } else {
        QCOMPARE(tp.platform.errors,
                 QStringList { QStringLiteral("ORMIX: A folyamatban lévő vizsgálat biztonsági mentése nem sikerült: ") + reason });
        if (kind == QLatin1String("bytes"))
            QCOMPARE(readTestFile(path), content);
        else
            QVERIFY(QFileInfo(path).exists());
    }
}

void TestRecovery::failedWriteIsToldAtTheClose_data()
{
    QTest::addColumn<QString>("cause"); // "full disk", "full disk, then room", "folder in the way"
    QTest::addColumn<QString>("told");  // "": nothing
    QTest::newRow("full disk") << "full disk" << "Disk full";
    QTest::newRow("room again before the close") << "full disk, then room" << "";
    QTest::newRow("folder in the way") << "folder in the way" << "File access denied";
}

void TestRecovery::failedWriteIsToldAtTheClose()
{
    QFETCH(QString, cause);
    QFETCH(QString, told);
    Exam e;
    e.newExamination();
    if (cause == QLatin1String("folder in the way"))
        QVERIFY(QDir().mkpath(e.recovery()));
    QStringList errorsWhileAnswering;
    {
        std::optional<FileSizeLimit> limit;
        if (cause.startsWith(QLatin1String("full disk")))
            limit.emplace(64);
        e.questionnaire([&](QDialog& q) {
            // Arrow keys are taken as ever: none is lost to a box.
            key(q, Qt::Key_Left);
            key(q, Qt::Key_Right);
            click(q, "IgenGomb");
            QCOMPARE(counter(q), QStringLiteral("4/128"));
            if (cause == QLatin1String("full disk, then room")) {
                limit.reset();
                key(q, Qt::Key_Right);
            }
            errorsWhileAnswering = e.platform().errors;
            QVERIFY(q.isVisible());
        });
    }
    QVERIFY(errorsWhileAnswering.isEmpty());
    const QString message = QStringLiteral("ORMIX: A folyamatban lévő vizsgálat biztonsági mentése nem sikerült: ") + told;
    QCOMPARE(e.platform().errors, told.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(recordOf(e.program()).item(ExamSlot::Own, 3).answer, AnswerTrue);
    // No half-written file is left beside it.
    QCOMPARE(QDir(e.tp.root()).entryList({ QStringLiteral("folyamatban.orx.*") }, QDir::AllEntries), QStringList());
    if (cause == QLatin1String("folder in the way")) {
        QVERIFY(QFileInfo(e.recovery()).isDir());
        return;
    }
    if (cause == QLatin1String("full disk, then room")) {
        QCOMPARE(e.recoveryFile(), recoveryBytes(answered("1010"), 5));
        return;
    }
    // With room again, the next answer brings the file up to date, and
    // nothing more is told.
    e.questionnaire([](QDialog& q) { key(q, Qt::Key_Right); });
    QCOMPARE(e.recoveryFile(), recoveryBytes(answered("1010"), 5));
    QCOMPARE(e.platform().errors.size(), 1);
}

void TestRecovery::syncedBeforeItIsRenamedIntoPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folyamatban.orx"));
    const QByteArray localPath = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(dir.path());
    StepRecording recording;
    {
        RecoveryState state(path);
        state.answerRecorded();
        for (int item = 2; item <= 4; ++item) {
            state.keep(recoveryBytes(answered(QByteArray(item - 1, '1')), item));
            // What a crash of the program cannot take is there at once.
            QCOMPARE(readState(state.freshPath()), recoveryBytes(answered(QByteArray(item - 1, '1')), item));
        }
        state.waitUntilSynced();
        QCOMPARE(readState(path), recoveryBytes(answered("111"), 4));
        QVERIFY(state.failure().isEmpty());
    }
    const QList<Step> taken = recording.taken();
    int placed = 0;
    for (qsizetype i = 0; i < taken.size(); ++i) {
        const Step& s = taken.at(i);
        if (s.target != localPath)
            continue;
        ++placed;
        // Never on the key handler's thread, which does not wait for the disk.
        QVERIFY(s.thread != std::this_thread::get_id());
        QCOMPARE(int(s.step), int(WriteStep::Rename));
        // The key handler's own steps may fall between those of the thread
        // that placed the file; its steps are read in their order.
        const auto sameThread = [&](qsizetype from, qsizetype direction) {
            for (qsizetype j = from + direction; j >= 0 && j < taken.size(); j += direction) {
                if (taken.at(j).thread == s.thread)
                    return j;
            }
            return qsizetype(-1);
        };
        // The new file's data is on the disk before it has the name...
        const qsizetype before = sameThread(i, -1);
        QVERIFY(before >= 0);
        QCOMPARE(int(taken.at(before).step), int(WriteStep::SyncFile));
        QCOMPARE(taken.at(before).path, s.path);
        // ...and the name is on the disk right after.
        const qsizetype after = sameThread(i, 1);
        QVERIFY(after >= 0);
        QCOMPARE(int(taken.at(after).step), int(WriteStep::SyncFolder));
        QCOMPARE(taken.at(after).path, folder);
    }
    QVERIFY(placed >= 1);
    // Nothing on the key handler's thread waits for the disk.
    for (const Step& s : taken) {
        if (s.thread == std::this_thread::get_id())
            QVERIFY2(s.step != WriteStep::SyncFile && s.step != WriteStep::SyncFolder && s.target != localPath
                         && !s.path.startsWith(localPath),
                     s.path.constData());
    }
}

void TestRecovery::latestStateIsWrittenNext()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folyamatban.orx"));
    const QByteArray localPath = QFile::encodeName(path);
    StepRecording recording;
    std::mutex holding;
    std::unique_lock held(holding);
    // The writer's thread stops after its first sync until the test lets it go.
    std::atomic<bool> first = true;
    const std::thread::id keyHandler = std::this_thread::get_id();
    afterStep = [&](const Step& s) {
        if (s.step == WriteStep::SyncFile && s.thread != keyHandler && first.exchange(false))
            std::lock_guard wait(holding);
    };
    RecoveryState state(path);
    state.answerRecorded();
    state.keep(recoveryBytes(answered("1"), 2));
    QTRY_VERIFY(!first);
    // Three answers while that write waits for the disk.
    state.keep(recoveryBytes(answered("10"), 3));
    state.keep(recoveryBytes(answered("101"), 4));
    state.keep(recoveryBytes(answered("1011"), 5));
    held.unlock();
    state.waitUntilSynced();
    QCOMPARE(readState(path), recoveryBytes(answered("1011"), 5));
    int renames = 0;
    for (const Step& s : recording.taken())
        renames += s.target == localPath;
    // The first state, then the latest: the two between are skipped.
    QCOMPARE(renames, 2);
}

ORMIX_TEST_MAIN(TestRecovery)
#include "test_recovery.moc"
