// Comparing examinations in the results window: loading Own and Guest
// files and the two markers; first as plain logic, then through the real
// window. (The listing and the subject's file list: test_archive_listing.)
#include "common/errors.h"
#include "app/main_window.h"
#include "drive_widgets.h"
#include "app/archive_commands.h"
#include "common/windows1250.h"
#include "pages/circle_diagram.h"
#include "results/comparison_marker.h"
#include "results/results_window.h"
#include "scoring/manual_entry_dialog.h"
#include "subject/personal_data_dialog.h"
#include "test_program.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>

namespace {

// A file as the program writes it: 8 lines ending with CR LF.
QByteArray archiveBytes(const QString& name, const QString& topic, const QByteArray& line8)
{
    QByteArray bytes;
    const QStringList lines { name, QStringLiteral("1970.01.02"), QStringLiteral("2024.05.06"),
                              QStringLiteral("Bíró Ágnes"), QStringLiteral("érettségi"), topic, QStringLiteral("0") };
    for (const QString& line : lines)
        bytes += encode1250(line) + "\r\n";
    return bytes + line8 + "\r\n";
}

// Line 8 with '1' for the items of the given segments and '0' elsewhere.
QByteArray answersFor(const QByteArray& segments, const ExamRecord& record)
{
    QByteArray line;
    for (int n = 1; n <= ItemCount; ++n)
        line += segments.contains(record.item(ExamSlot::Own, n).segment) ? '1' : '0';
    return line;
}

QList<std::uint8_t> answersOf(const ExamRecord& record, ExamSlot slot)
{
    QList<std::uint8_t> answers;
    for (int n = 1; n <= ItemCount; ++n)
        answers.append(record.item(slot, n).answer);
    return answers;
}

QStringList entries(const QListWidget& list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->text());
    return names;
}

// Everything of one slot a load puts there, but the scores (every load
// rescores both slots), as texts to compare.
QStringList slotState(Program& program, ExamSlot slot)
{
    const ExamRecord& record = recordOf(program);
    const ResultsWindow& form = *program.results;
    QStringList state;
    for (std::uint8_t answer : answersOf(record, slot))
        state.append(QString::number(answer));
    if (slot == ExamSlot::Own) {
        const PersonalData f = program.personalData->fields();
        state << record.personal.code << record.personal.name << record.personal.birthDate << record.personal.topic << f.code << f.name
              << f.topic << form.ownNameField()->text() << form.ownFileField()->text()
              << form.ownTopicField()->text();
    } else {
        state << form.guestNameField()->text() << form.guestFileField()->text() << form.guestTopicField()->text();
    }
    return state;
}

// A double click as the system delivers it: a click, then a second press
// that is also a double click, and its release.
void doubleClick(QWidget* widget, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

QPoint entryCentre(QListWidget& list, const QString& name)
{
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    if (found.size() != 1)
        qFatal("no single entry %s", qPrintable(name));
    return list.visualItemRect(found.first()).center();
}

// A program whose archive folder holds three files of KOVACS and some more,
// with the results window shown as the main window shows it.
struct ComparisonFixture {
    ComparisonFixture()
    {
        const ExamRecord& record = recordOf(*tp.program);
        const auto write = [&](const QString& file, const QString& name, const QString& topic,
                               const QByteArray& segments) {
            writeTestFile(tp.paths.archiveFile(file), archiveBytes(name, topic, answersFor(segments, record)));
        };
        write(QStringLiteral("KOVACS.orx"), QStringLiteral("Kovács Ödön"), QStringLiteral("felvétel"), "a");
        write(QStringLiteral("kovacs.or1"), QStringLiteral("Kovács Ödön"), QStringLiteral("kontroll"), "hi");
        write(QStringLiteral("Kovacs.Anna.or2"), QStringLiteral("Kovács Anna"), QStringLiteral("párkapcsolat"), "lm");
        for (const char* other : { "KOVACSNE.orx", ".orx", "ÖRS.or1", "örs.orx", "nagy.or3", "KOVACS.txt" })
            write(QString::fromUtf8(other), QString(), QString(), "");
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the results window was not shown");
        activate(form);
    }

    QListWidget& list() { return *control<QListWidget>(form, "ListBox1"); }
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton); }
    void setCode(const QString& code)
    {
        PersonalData fields = tp.program->personalData->fields();
        fields.code = code;
        tp.program->personalData->setFields(fields);
    }

    TestProgram tp;
    ResultsWindow& form = *tp.program->results;
};

} // namespace

class TestComparison : public QObject {
    Q_OBJECT
private slots:
    void markers();
    void subjectFilesInTheWindow_data();
    void subjectFilesInTheWindow();
    void missingArchiveFolder();
    void guestFromTheList();
    void guestFromTheListByKeys();
    void openDialogLoads_data();
    void openDialogLoads();
    void openDialogCancelledOrFailing_data();
    void openDialogCancelledOrFailing();
    void ownUnderManualScores();
    void pinningAndParking();
};

void TestComparison::markers()
{
    ComparisonMarker first = firstMarker();
    ComparisonMarker second = secondMarker();
    QCOMPARE(first.position, QPoint(481, 40));
    QCOMPARE(second.position, QPoint(481, 62));
    QVERIFY(!first.pinned());
    QVERIFY(!second.pinned());

    // Pinned while no Guest was loaded: wherever the Guest dot lies, label "/".
    first.pin(QPoint(156, 186), 53, 48, QString(), QString());
    QVERIFY(first.pinned());
    QCOMPARE(first.position, QPoint(156, 186));
    QCOMPARE(first.markerDominance, 53);
    QCOMPARE(first.markerLove, 48);
    QCOMPARE(first.markerLabel, QStringLiteral("/"));

    // Pinning again moves it to the latest Guest and overwrites its values.
    first.pin(QPoint(200, 90), 101, 48, QStringLiteral("Kovács Ödön"), QStringLiteral("kontroll"));
    QCOMPARE(first.position, QPoint(200, 90));
    QCOMPARE(first.markerDominance, 101);
    QCOMPARE(first.markerLabel, QStringLiteral("Kovács Ödön/kontroll"));
    QVERIFY(!second.pinned());

    second.pin(QPoint(10, 20), 73, 48, QStringLiteral("Bíró"), QString());
    QCOMPARE(second.markerLabel, QStringLiteral("Bíró/"));

    // Parking: back to its place, values and label cleared; the other stays.
    first.park();
    QCOMPARE(first.position, QPoint(481, 40));
    QCOMPARE(first.markerDominance, 0);
    QCOMPARE(first.markerLove, 0);
    QCOMPARE(first.markerLabel, QString());
    QVERIFY(!first.pinned());
    QVERIFY(second.pinned());
    second.park();
    QCOMPARE(second.position, QPoint(481, 62));
}

void TestComparison::subjectFilesInTheWindow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("typed"); // typed into the dialog, or taken from a file name
    QTest::addColumn<QStringList>("expected");

    const QStringList kovacs { "Kovacs.Anna.or2", "kovacs.or1", "KOVACS.orx" };
    QTest::newRow("typed, the field makes capitals") << "kovacs" << true << kovacs;
    QTest::newRow("from a file name in small letters") << "kovacs" << false << kovacs;
    QTest::newRow("accented letter typed: only its capital") << "örs" << true << QStringList { "ÖRS.or1" };
    QTest::newRow("accented small letter from a file name") << "örs" << false << QStringList { "örs.orx" };
    QTest::newRow("two dots: the part before the first") << "Kovacs" << false << kovacs;
    QTest::newRow("empty code") << QString() << false << QStringList { ".orx" };
    QTest::newRow("no file of the subject") << "KISS" << true << QStringList();
}

void TestComparison::subjectFilesInTheWindow()
{
    QFETCH(QString, code);
    QFETCH(bool, typed);
    QFETCH(QStringList, expected);
    ComparisonFixture f;
    if (typed) {
        f.setCode(QString());
        typeText(control<QLineEdit>(*f.tp.program->personalData, "Edit4"), code);
    } else {
        f.setCode(code);
    }

    QVERIFY(f.list().isHidden());
    f.click("BitBtn1");
    QCOMPARE(entries(f.list()), expected);
    QVERIFY(f.list().isVisible());
    QVERIFY(control<QPushButton>(f.form, "BitBtn2")->isVisible());
    // Pressed again, the list is filled anew, not added to.
    f.click("BitBtn1");
    QCOMPARE(entries(f.list()), expected);

    f.click("BitBtn2");
    QVERIFY(f.list().isHidden());
    QVERIFY(control<QPushButton>(f.form, "BitBtn2")->isHidden());
}

void TestComparison::missingArchiveFolder()
{
    auto tp = TestProgram::unstarted();
    QVERIFY(QDir(tp->paths.archiveDir()).removeRecursively());
    tp->program->start();
    QCOMPARE(tp->platform.errors, QStringList { "Path not found." });
    // Start-up went on: the results window and the windows after it exist.
    QVERIFY(tp->program->results);
    QVERIFY(tp->program->passwordChange);

    // The listing stays empty for the run, even once the folder is there.
    writeTestFile(tp->paths.archiveFile(QStringLiteral("KOVACS.orx")), "\r\n");
    ResultsWindow& form = *tp->program->results;
    activate(form);
    QCOMPARE(tp->platform.errors.size(), 1);
    QCOMPARE(form.archiveListing(), QStringList());
    PersonalData fields = tp->program->personalData->fields();
    fields.code = QStringLiteral("KOVACS");
    tp->program->personalData->setFields(fields);
    QTest::mouseClick(control<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(control<QListWidget>(form, "ListBox1")->count(), 0);
    QVERIFY(!control<QListWidget>(form, "ListBox1")->isHidden());
}

void TestComparison::guestFromTheList()
{
    ComparisonFixture f;
    Program& program = *f.tp.program;
    readArchive(program.state(), program.state().paths().archiveFile(QStringLiteral("KOVACS.orx")), ExamSlot::Own);
    recordOf(program).scoreSource = ScoreSourceAuto;
    program.mainWindow->setWindowTitle(QStringLiteral("felirat"));
    activate(f.form);
    const QStringList ownBefore = slotState(program, ExamSlot::Own);
    const qsizetype modalsBefore = f.tp.platform.modalShown.size();
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label_subj_a"))->text(), QStringLiteral("A: 8"));

    f.click("BitBtn1");
    QCOMPARE(entries(f.list()), QStringList({ "Kovacs.Anna.or2", "kovacs.or1", "KOVACS.orx" }));
    QTest::mouseClick(f.list().viewport(), Qt::LeftButton, {}, entryCentre(f.list(), QStringLiteral("kovacs.or1")));

    const QString path = f.tp.paths.archiveFile(QStringLiteral("kovacs.or1"));
    for (int n = 1; n <= ItemCount; ++n) {
        const char segment = recordOf(program).item(ExamSlot::Guest, n).segment;
        QCOMPARE(recordOf(program).item(ExamSlot::Guest, n).answer,
                 std::uint8_t(segment == 'h' || segment == 'i' ? AnswerTrue : AnswerFalse));
    }
    QCOMPARE(f.form.guestNameField()->text(), QStringLiteral("Kovács Ödön"));
    QCOMPARE(f.form.guestFileField()->text(), nativePath(path));
    QCOMPARE(f.form.guestTopicField()->text(), QStringLiteral("kontroll"));
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label_id_h"))->text(), QStringLiteral("H: 8"));
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("D - II.= 33"));
    QCOMPARE(f.form.guestPinPosition(), guestPinPosition(48, 33));
    // Only the Guest slot: no dialog, the Own examination and caption as they were.
    QCOMPARE(slotState(program, ExamSlot::Own), ownBefore);
    QCOMPARE(recordOf(program).scoreSource, ScoreSourceAuto);
    QCOMPARE(program.mainWindow->windowTitle(), QStringLiteral("felirat"));
    QCOMPARE(f.tp.platform.modalShown.size(), modalsBefore);
    QVERIFY(f.list().isVisible());

    // A double click loads the entry under the mouse, then closes the list.
    doubleClick(f.list().viewport(), entryCentre(f.list(), QStringLiteral("Kovacs.Anna.or2")));
    QCOMPARE(f.form.guestNameField()->text(), QStringLiteral("Kovács Anna"));
    QCOMPARE(f.form.guestTopicField()->text(), QStringLiteral("párkapcsolat"));
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label_id_l"))->text(), QStringLiteral("L: 8"));
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label_id_h"))->text(), QStringLiteral("H: 0"));
    QVERIFY(f.list().isHidden());
    QVERIFY(control<QPushButton>(f.form, "BitBtn2")->isHidden());
    QCOMPARE(slotState(program, ExamSlot::Own), ownBefore);
    QVERIFY(f.tp.platform.errors.isEmpty());
}

// An entry chosen with the keys loads as a click does; Enter loads the entry
// the list stands on. The list stays open.
void TestComparison::guestFromTheListByKeys()
{
    ComparisonFixture f;
    Program& program = *f.tp.program;
    readArchive(program.state(), program.state().paths().archiveFile(QStringLiteral("KOVACS.orx")), ExamSlot::Own);
    f.click("BitBtn1");
    QCOMPARE(entries(f.list()), QStringList({ "Kovacs.Anna.or2", "kovacs.or1", "KOVACS.orx" }));
    f.list().setFocus();
    const auto guestTopic = [&] { return f.form.guestTopicField()->text(); };

    QTest::keyClick(&f.list(), Qt::Key_Down); // the first entry, as nothing was chosen
    QCOMPARE(guestTopic(), QStringLiteral("párkapcsolat"));
    QTest::keyClick(&f.list(), Qt::Key_End);
    QCOMPARE(guestTopic(), QStringLiteral("felvétel"));
    QCOMPARE(f.form.guestFileField()->text(), nativePath(f.tp.paths.archiveFile(QStringLiteral("KOVACS.orx"))));
    QTest::keyClick(&f.list(), Qt::Key_Up);
    QCOMPARE(guestTopic(), QStringLiteral("kontroll"));
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label_id_h"))->text(), QStringLiteral("H: 8"));

    // Put on an entry without a key, the list loads nothing until Enter.
    f.list().setCurrentRow(0);
    QCOMPARE(guestTopic(), QStringLiteral("kontroll"));
    QTest::keyClick(&f.list(), Qt::Key_Return);
    QCOMPARE(guestTopic(), QStringLiteral("párkapcsolat"));
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label_id_l"))->text(), QStringLiteral("L: 8"));
    QVERIFY(f.list().isVisible());
    QVERIFY(f.form.isVisible());
    QVERIFY(f.tp.platform.errors.isEmpty());
}

void TestComparison::openDialogLoads_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("own");

    QTest::newRow("Saját") << QByteArray("Button18") << true;
    QTest::newRow("Vendég") << QByteArray("Button17") << false;
}

void TestComparison::openDialogLoads()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, own);
    ComparisonFixture f;
    Program& program = *f.tp.program;
    // Own octant scores typed by hand: a load rescores both slots from
    // their answers all the same, and keeps the score source.
    recordOf(program).scoreSource = ScoreSourceManual;
    for (int o = 0; o < OctantCount; ++o)
        program.manualEntry->field(o)->setText(QStringLiteral("16"));
    activate(f.form);
    QCOMPARE(recordOf(program).scoresOf(ExamSlot::Own).octantScores[0], 16);
    const ExamSlot loaded = own ? ExamSlot::Own : ExamSlot::Guest;
    const ExamSlot other = own ? ExamSlot::Guest : ExamSlot::Own;
    const QStringList otherBefore = slotState(program, other);
    const SlotScores guestBefore = recordOf(program).scoresOf(ExamSlot::Guest);
    const QString caption = program.mainWindow->windowTitle();

    const QString path = f.tp.paths.archiveFile(QStringLiteral("kovacs.or1"));
    f.tp.platform.openFileAnswers = { path };
    f.click(button.constData());

    QCOMPARE(f.tp.platform.openFileCalls.size(), 1);
    const ScriptedPlatform::FileDialogCall call = f.tp.platform.openFileCalls.first();
    QCOMPARE(call.caption, QStringLiteral("Vendég hívása"));
    QCOMPARE(call.filter, QStringLiteral("Vendég hívása (*.or?)"));
    QCOMPARE(call.folder, nativePath(f.tp.paths.archiveDir()));

    for (int n = 1; n <= ItemCount; ++n) {
        const char segment = recordOf(program).item(loaded, n).segment;
        QCOMPARE(recordOf(program).item(loaded, n).answer,
                 std::uint8_t(segment == 'h' || segment == 'i' ? AnswerTrue : AnswerFalse));
    }
    // HI = 16, every other octant 0.
    const SlotScores& scores = recordOf(program).scoresOf(loaded);
    QCOMPARE(scores.octantScores, (std::array<std::int32_t, OctantCount> { 0, 0, 0, 0, 16, 0, 0, 0 }));
    QCOMPARE(scores.dominance, 33);
    QCOMPARE(recordOf(program).scoreSource, ScoreSourceManual);
    QCOMPARE(slotState(program, other), otherBefore);
    QCOMPARE(program.mainWindow->windowTitle(), caption);
    QCOMPARE(f.form.guestPinPosition(),
             guestPinPosition(recordOf(program).scoresOf(ExamSlot::Guest).love,
                              recordOf(program).scoresOf(ExamSlot::Guest).dominance));
    if (own) {
        // The personal data dialog shows the file for review, the code out of its name.
        QCOMPARE(f.tp.platform.modalShown, QStringList { "SzemAd" });
        QCOMPARE(program.personalData->fields().code, QStringLiteral("kovacs"));
        QCOMPARE(recordOf(program).personal.name, QStringLiteral("Kovács Ödön"));
        QCOMPARE(f.form.ownFileField()->text(), nativePath(path));
        QCOMPARE(f.form.ownTopicField()->text(), QStringLiteral("kontroll"));
        QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("D - I.= 33"));
        QCOMPARE(recordOf(program).scoresOf(ExamSlot::Guest).dominance, guestBefore.dominance);
    } else {
        QVERIFY(f.tp.platform.modalShown.isEmpty());
        QCOMPARE(f.form.guestFileField()->text(), nativePath(path));
        QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("D - II.= 33"));
        // The Own scores were recomputed from the (unanswered) Own items.
        QCOMPARE(recordOf(program).scoresOf(ExamSlot::Own).octantScores[0], 0);
    }
    QVERIFY(f.tp.platform.errors.isEmpty());
}

void TestComparison::openDialogCancelledOrFailing_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("errors");

    const QString missing = QStringLiteral("nincs.orx");
    QTest::newRow("Saját cancelled") << QByteArray("Button18") << QString() << QStringList();
    QTest::newRow("Vendég cancelled") << QByteArray("Button17") << QString() << QStringList();
    QTest::newRow("Saját, no such file") << QByteArray("Button18") << missing << QStringList { "File not found." };
    QTest::newRow("Vendég, no such file") << QByteArray("Button17") << missing << QStringList { "File not found." };
}

void TestComparison::openDialogCancelledOrFailing()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, answer);
    QFETCH(QStringList, errors);
    ComparisonFixture f;
    Program& program = *f.tp.program;
    readArchive(program.state(), program.state().paths().archiveFile(QStringLiteral("KOVACS.orx")), ExamSlot::Own);
    readArchive(program.state(), program.state().paths().archiveFile(QStringLiteral("kovacs.or1")), ExamSlot::Guest);
    const QStringList ownBefore = slotState(program, ExamSlot::Own);
    const QStringList guestBefore = slotState(program, ExamSlot::Guest);
    const qsizetype modalsBefore = f.tp.platform.modalShown.size();

    if (!answer.isEmpty())
        answer = f.tp.paths.archiveFile(answer);
    f.tp.platform.openFileAnswers = { answer };
    f.click(button.constData());
    QCOMPARE(f.tp.platform.openFileCalls.size(), 1);
    QCOMPARE(f.tp.platform.errors, errors);
    QCOMPARE(slotState(program, ExamSlot::Own), ownBefore);
    QCOMPARE(slotState(program, ExamSlot::Guest), guestBefore);
    QCOMPARE(f.tp.platform.modalShown.size(), modalsBefore);
}

void TestComparison::ownUnderManualScores()
{
    ComparisonFixture f;
    Program& program = *f.tp.program;
    recordOf(program).scoreSource = ScoreSourceManual;
    for (int o = 0; o < OctantCount; ++o)
        program.manualEntry->field(o)->setText(QStringLiteral("16"));
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    activate(f.form);
    QCOMPARE(recordOf(program).scoresOf(ExamSlot::Own).octantScores[0], 16);

    // Coming back from the personal data dialog is the activation, then
    // the command rescores from the answers: the file's scores stay shown,
    // also once the window system has caught up.
    f.tp.platform.openFileAnswers = { f.tp.paths.archiveFile(QStringLiteral("kovacs.or1")) };
    f.tp.platform.modalScripts = { [&](QDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        typeText(control<QLineEdit>(dialog, "Edit1"), QStringLiteral(" II"));
        dialog.hide();
    } };
    f.click("Button18");
    // The window system hands the focus back after the command.
    f.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    const SlotScores& own = recordOf(program).scoresOf(ExamSlot::Own);
    QCOMPARE(own.octantScores, (std::array<std::int32_t, OctantCount> { 0, 0, 0, 0, 16, 0, 0, 0 }));
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("D - I.= 33"));
    // The activation put the name as the dialog left it into the name field.
    QCOMPARE(f.form.ownNameField()->text(), QStringLiteral("Kovács Ödön II"));
    QCOMPARE(recordOf(program).scoreSource, ScoreSourceManual);

    // The next activation takes the manual scores again.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.hide();
    f.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    QCOMPARE(own.octantScores[0], 16);
}

void TestComparison::pinningAndParking()
{
    ComparisonFixture f;
    Program& program = *f.tp.program;
    auto* shape1 = control<QWidget>(f.form, "Shape1");
    auto* shape2 = control<QWidget>(f.form, "Shape2");
    const auto hover = [&](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    // The tool tip the mouse resting on the widget brings up; none when the
    // widget and the windows it lies in have none to show.
    const auto toolTipOver = [&](QWidget* widget) {
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(widget, &help);
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };

    // No Guest loaded: the marker goes where the Guest dot lies, label "/".
    const SlotScores& guest = recordOf(program).scoresOf(ExamSlot::Guest);
    const QPoint emptyGuest = guestPinPosition(guest.love, guest.dominance);
    QCOMPARE(f.form.guestPinPosition(), emptyGuest);
    f.click("BitBtn3");
    QCOMPARE(shape1->geometry(), QRect(emptyGuest, QSize(8, 8)));
    QCOMPARE(f.form.marker1().markerDominance, guest.dominance);
    QCOMPARE(f.form.marker1().markerLove, guest.love);
    QCOMPARE(f.form.marker1().markerLabel, QStringLiteral("/"));
    QVERIFY(f.form.marker1().pinned());
    hover(shape1);
    QCOMPARE(f.form.windowHint(), QStringLiteral("/"));
    QCOMPARE(toolTipOver(shape1), QStringLiteral("/"));

    // A Guest loaded: marker 1 keeps its place, marker 2 pins the new one
    // with the Guest fields' texts as they are now, typed ones included.
    f.tp.platform.openFileAnswers = { f.tp.paths.archiveFile(QStringLiteral("kovacs.or1")) };
    f.click("Button17");
    QCOMPARE(shape1->pos(), emptyGuest);
    typeText(f.form.guestTopicField(), QStringLiteral(" 2."));
    f.click("BitBtn4");
    const QPoint kontroll = guestPinPosition(48, 33);
    QCOMPARE(kontroll, QPoint(196, 236));
    QCOMPARE(shape2->geometry(), QRect(kontroll, QSize(8, 8)));
    QCOMPARE(f.form.marker2().markerDominance, 33);
    QCOMPARE(f.form.marker2().markerLove, 48);
    QCOMPARE(f.form.marker2().markerLabel, QStringLiteral("Kovács Ödön/kontroll 2."));
    hover(shape2);
    QCOMPARE(f.form.windowHint(), QStringLiteral("Kovács Ödön/kontroll 2."));
    QCOMPARE(toolTipOver(shape2), QStringLiteral("Kovács Ödön/kontroll 2."));
    // The free area empties the hint; no tool tip there then.
    hover(f.form.clientArea());
    QCOMPARE(f.form.windowHint(), QString());
    QCOMPARE(toolTipOver(f.form.clientArea()), QString());

    // Pinning marker 1 again moves it and overwrites its values.
    f.click("BitBtn3");
    QCOMPARE(shape1->pos(), kontroll);
    QCOMPARE(f.form.marker1().markerDominance, 33);
    QCOMPARE(f.form.marker1().markerLabel, QStringLiteral("Kovács Ödön/kontroll 2."));

    // Any mouse button parks; the other marker stays pinned.
    QTest::mousePress(shape1, Qt::RightButton, {}, QPoint(4, 4));
    QCOMPARE(shape1->geometry(), QRect(481, 40, 8, 8));
    QCOMPARE(f.form.marker1().markerDominance, 0);
    QCOMPARE(f.form.marker1().markerLove, 0);
    QCOMPARE(f.form.marker1().markerLabel, QString());
    QVERIFY(!f.form.marker1().pinned());
    QVERIFY(f.form.marker2().pinned());
    hover(shape1);
    QCOMPARE(f.form.windowHint(), QString());
    QCOMPARE(toolTipOver(shape1), QString());
    QTest::mousePress(shape2, Qt::MiddleButton, {}, QPoint(4, 4));
    QCOMPARE(shape2->geometry(), QRect(481, 62, 8, 8));
    QCOMPARE(f.form.marker2().markerLabel, QString());

    // Markers keep their place when the window is closed and shown again.
    f.click("BitBtn4");
    f.form.hide();
    f.form.show();
    activate(f.form);
    QCOMPARE(shape2->pos(), kontroll);
    QVERIFY(f.tp.platform.errors.isEmpty());
}

ORMIX_TEST_MAIN(TestComparison)
#include "test_comparison.moc"
