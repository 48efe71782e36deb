// The save command: the proposed archive names, the overwrite question and
// the standard save dialog, and the save at exit.
#include "common/errors.h"
#include "app/overwrite_dialog.h"
#include "app/save_name_dialog.h"
#include "record/save_names.h"
#include "test_program.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

using Taken = std::array<bool, ProposedNameCount>;
// Registers the flag array as a Qt meta type so that QTest::addColumn<Taken> and QFETCH can carry
// it in data rows.
Q_DECLARE_METATYPE(Taken)

namespace {

// The exact bytes that each successful save in these tests must write for the examination the
// fixture starts, compared byte for byte against the written file.
const QByteArray EmptyExamination = QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n1\r\n") + QByteArray(128, '2') + "\r\n";

// Returns flags that are true only at the listed indices; the braces zero the rest, so {0, 5}
// gives true at 0 and 5 and false at the other eight. std::array indexing is unchecked, so each
// index must lie below ProposedNameCount.
Taken takenOf(const QList<int>& indices)
{
    Taken taken {};
    for (const int i : indices)
        taken[i] = true;
    return taken;
}

// Looks up a descendant widget by type and object name; a missing widget stops the whole run with
// qFatal, so a renamed widget fails loudly instead of dereferencing null.
template <typename T>
T* child(QWidget& window, const QString& name)
{
    T* widget = window.findChild<T*>(name);
    if (!widget)
        qFatal("no %s", qPrintable(name));
    return widget;
}

// Sends a left mouse click to the named push button, found through child, so it aborts the same
// way if the button is missing.
void click(QWidget& window, const QString& button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// A program with subject code KOVACS and the given names already taken.
struct SaveFixture {
    // The order matters: onNewExamination runs before modalShown is cleared, so each test's list
    // holds only the dialogs opened by its own save. Each taken name is written as "old
    // <name>\r\n", which the dialog can read and show as that file's content.
    explicit SaveFixture(const QString& code = QStringLiteral("KOVACS"), const QStringList& taken = {})
    {
        tp.unlock();
        tp.program->mainWindow->onNewExamination();
        tp.platform.modalShown.clear();
        recordOf(*tp.program).personal.code = code;
        for (const QString& name : taken)
            writeTestFile(path(name), "old " + name.toLatin1() + "\r\n");
    }
    // The absolute archive path of a name, as compared against selectedPath and used for reading
    // and writing files.
    QString path(const QString& name) const { return tp.paths.archiveFile(name); }
    // The same path with native separators, the form the dialogs show in labels, tooltips and the
    // window title.
    QString shown(const QString& name) const { return QDir::toNativeSeparators(path(name)); }
    Program& program() { return *tp.program; }
    // Runs the save command with the scripts queued; a failure is reported
    // like one in an event handler.
    void save() { reported([this] { tp.program->mainWindow->saveCommand(); }); }

    // Owns the program under test and the scripted platform, whose queued modalScripts answer the
    // modal dialogs one by one, in the order they open.
    TestProgram tp;
};

} // namespace

// Each slot ending in _data fills the rows that Qt Test feeds, one at a time, to the slot with the
// same name without that suffix.
class TestSaveName : public QObject {
    Q_OBJECT
private slots:
    void proposedNames();
    void preselection_data();
    void preselection();
    void dialogShowsTakenNamesAndContent();
    void mehetOnAFreeNameWritesAtOnce();
    void mehetOnATakenNameAsks_data();
    void mehetOnATakenNameAsks();
    void departingLeadsToTheStandardDialog_data();
    void departingLeadsToTheStandardDialog();
    void nameTakenMeanwhileAsks_data();
    void nameTakenMeanwhileAsks();
    void replacementAgreedInTheStandardDialog();
    void saveDialogAnswerAsAgreement_data();
    void saveDialogAnswerAsAgreement();
    void emptyCode();
    void unreadableTakenFileStopsThePreselection();
    void unreadableFirstNameLeavesNothingSelected();
    void failedSaveAtExitKeepsTheProgramOpen_data();
    void failedSaveAtExitKeepsTheProgramOpen();
    void cancelledSaveAtExitStillEnds_data();
    void cancelledSaveAtExitStillEnds();
};

// Ten names: the code with .orx, then .or1 to .or9 in order; with an empty code the names are the
// bare extensions.
void TestSaveName::proposedNames()
{
    QCOMPARE(proposedArchiveNames(QStringLiteral("KOVACS")),
             QStringList({ "KOVACS.orx", "KOVACS.or1", "KOVACS.or2", "KOVACS.or3", "KOVACS.or4", "KOVACS.or5",
                           "KOVACS.or6", "KOVACS.or7", "KOVACS.or8", "KOVACS.or9" }));
    // With an empty code the list still runs from ".orx" to ".or9".
    QCOMPARE(proposedArchiveNames(QString()).constFirst(), QStringLiteral(".orx"));
    QCOMPARE(proposedArchiveNames(QString()).constLast(), QStringLiteral(".or9"));
}

void TestSaveName::preselection_data()
{
    QTest::addColumn<Taken>("taken"); // by index: 0 = .orx, k = .ork
    QTest::addColumn<int>("selected");

    // The rows pin down the rule: one past the highest taken index among .orx to .or8, or 0 when
    // none of those is taken.
    QTest::newRow("none taken") << takenOf({}) << 0;
    QTest::newRow("orx, or1") << takenOf({ 0, 1 }) << 2;
    // With only index 3 taken, 4 is chosen although index 0 is free.
    QTest::newRow("only or3: after it, not the first free") << takenOf({ 3 }) << 4;
    QTest::newRow("orx..or8") << takenOf({ 0, 1, 2, 3, 4, 5, 6, 7, 8 }) << 9;
    // With all ten taken, .or8 gives 9; .or9's own flag plays no part.
    QTest::newRow("all ten") << takenOf({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }) << 9;
    // Only .or9 taken: none of .orx to .or8 is taken, so index 0 is chosen.
    QTest::newRow("only or9") << takenOf({ 9 }) << 0;
    QTest::newRow("gap: after the last taken") << takenOf({ 0, 5 }) << 6;
}

// Checks the pure rule first, then the same case through the real dialog on files that exist in
// the archive folder.
void TestSaveName::preselection()
{
    QFETCH(Taken, taken);
    QFETCH(int, selected);
    QCOMPARE(preselectedName(taken), selected);

    // The same through the dialog, with the files in the archive folder.
    QStringList names;
    // Turns the flags into the file names to create, keeping the same order as the proposals.
    for (int i = 0; i < ProposedNameCount; ++i) {
        if (taken[i])
            names.append(proposedArchiveNames(QStringLiteral("KOVACS")).at(i));
    }
    SaveFixture f(QStringLiteral("KOVACS"), names);
    QString selectedPath;
    QList<bool> marks;
    // The labels Jel1 to Jel10 are numbered from 1, so label i marks the proposal at index i - 1;
    // each one is recorded as shown or hidden.
    f.tp.platform.modalScripts.append([&](QDialog& dialog) {
        selectedPath = static_cast<SaveNameDialog&>(dialog).selectedPath();
        for (int i = 1; i <= ProposedNameCount; ++i)
            marks.append(!child<QLabel>(dialog, QStringLiteral("Jel%1").arg(i))->isHidden());
        // The script only inspects the dialog and closes it without pressing MehetGomb.
        dialog.close();
    });
    f.save();
    // selectedPath gives the absolute path, not the native form, so it is compared against path().
    QCOMPARE(selectedPath, f.path(proposedArchiveNames(QStringLiteral("KOVACS")).at(selected)));
    for (int i = 0; i < ProposedNameCount; ++i)
        QCOMPARE(marks.at(i), taken[i]);
}

// Name buttons are numbered from 1: NevGomb1 is .orx and NevGomb k+1 is .ork.
void TestSaveName::dialogShowsTakenNamesAndContent()
{
    SaveFixture f(QStringLiteral("KOVACS"), { QStringLiteral("KOVACS.orx") });
    QStringList seen;
    f.tp.platform.modalScripts.append([&](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Ormix vizsgálat mentése"));
        auto* folder = child<QLabel>(dialog, QStringLiteral("MappaCimke"));
        auto* content = child<QPlainTextEdit>(dialog, QStringLiteral("Tartalom"));
        auto* selected = child<QLabel>(dialog, QStringLiteral("KivalasztottNev"));
        // The button texts are the bare file names, in proposal order; this is checked after the
        // save returns.
        for (int i = 1; i <= ProposedNameCount; ++i)
            seen.append(child<QPushButton>(dialog, QStringLiteral("NevGomb%1").arg(i))->text());
        // Preselected: the free KOVACS.or1, so the content box is empty.
        QCOMPARE(selected->text(), f.shown(QStringLiteral("KOVACS.or1")));
        QCOMPARE(content->toPlainText(), QString());
        // The folder label sits 3 pixels below the button of the selected name, which here is
        // NevGomb2, the .or1 row.
        QCOMPARE(folder->y(), child<QPushButton>(dialog, QStringLiteral("NevGomb2"))->y() + 3);
        QCOMPARE(folder->toolTip(), f.tp.paths.archiveDirText());

        // A taken name shows the file; the folder label moves to its row.
        click(dialog, QStringLiteral("NevGomb1"));
        // The file was written with "\r\n", but the box shows its text with a plain "\n".
        QCOMPARE(content->toPlainText(), QStringLiteral("old KOVACS.orx\n"));
        QCOMPARE(selected->text(), f.shown(QStringLiteral("KOVACS.orx")));
        QCOMPARE(folder->y(), child<QPushButton>(dialog, QStringLiteral("NevGomb1"))->y() + 3);
        // A free one empties the box.
        click(dialog, QStringLiteral("NevGomb6"));
        QCOMPARE(content->toPlainText(), QString());
        QCOMPARE(selected->text(), f.shown(QStringLiteral("KOVACS.or5")));
        dialog.close();
    });
    f.save();
    QCOMPARE(seen, proposedArchiveNames(QStringLiteral("KOVACS")));
    QVERIFY(f.tp.platform.errors.isEmpty());
}

// With nothing taken, KOVACS.orx is preselected, so MehetGomb writes it without any overwrite
// question.
void TestSaveName::mehetOnAFreeNameWritesAtOnce()
{
    SaveFixture f;
    f.tp.platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("MehetGomb")); });
    f.save();
    QCOMPARE(readTestFile(f.path(QStringLiteral("KOVACS.orx"))), EmptyExamination);
    // A successful save sets the window title to "elmentve: " followed by the native path.
    QCOMPARE(f.program().mainWindow->windowTitle(), QStringLiteral("elmentve: ") + f.shown(QStringLiteral("KOVACS.orx")));
    QVERIFY(f.program().state().savedByProposal());
    // Only the proposal dialog (CsatMentForm) opened: no overwrite question was asked and, below,
    // no standard dialog was used.
    QCOMPARE(f.tp.platform.modalShown, QStringList { QStringLiteral("CsatMentForm") });
    QVERIFY(f.tp.platform.saveFileCalls.isEmpty());
    QVERIFY(f.tp.platform.errors.isEmpty());
}

void TestSaveName::mehetOnATakenNameAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("igen overwrites") << "IgenGomb" << true;
    QTest::newRow("nem, mégse writes nothing") << "NemGomb" << false;
}

// The first script presses MehetGomb in the proposal dialog; the second answers the overwrite
// question (FelulIrForm) with the row's button.
void TestSaveName::mehetOnATakenNameAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, written);

    // All of .orx to .or8 taken: .or9 is preselected whether it exists or not.
    QStringList taken = proposedArchiveNames(QStringLiteral("KOVACS"));
    // All ten names exist, so the preselected KOVACS.or9 holds its "old" content.
    SaveFixture f(QStringLiteral("KOVACS"), taken);
    const QString target = f.path(QStringLiteral("KOVACS.or9"));
    // Kept so the NemGomb row can show the file was left untouched.
    const QByteArray before = readTestFile(target);
    QString asked;
    bool proposalStillOpen = false;
    f.tp.platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("MehetGomb")); });
    f.tp.platform.modalScripts.append([&](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("FelulIrForm"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Valóban . . ."));
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("Kerdes"))->text(),
                 QStringLiteral(". . . felülírja a következő fájlt?"));
        asked = child<QLabel>(dialog, QStringLiteral("UtvonalCimke"))->toolTip();
        // Read while the question is open: the proposal dialog is still showing beneath it.
        proposalStillOpen = f.program().saveNameDialog->isVisible();
        click(dialog, answer);
    });
    f.save();

    QCOMPARE(asked, f.shown(QStringLiteral("KOVACS.or9")));
    QVERIFY(proposalStillOpen);
    QCOMPARE(readTestFile(target), written ? EmptyExamination : before);
    // When nothing is written, the title stays at the initial caption.
    QCOMPARE(f.program().mainWindow->windowTitle(), written ? QStringLiteral("elmentve: ") + f.shown(QStringLiteral("KOVACS.or9"))
                                                        : MainWindow::initialCaption());
    // Either way the save command ends here, without the standard dialog.
    QVERIFY(f.tp.platform.saveFileCalls.isEmpty());
    // After either answer the proposal dialog is gone and the save is over.
    QVERIFY(!f.program().saveNameDialog->isVisible());
    QVERIFY(f.tp.platform.errors.isEmpty());
}

void TestSaveName::departingLeadsToTheStandardDialog_data()
{
    QTest::addColumn<bool>("closeBox");
    // A typed path is relative to the test root; an empty one makes the standard dialog return
    // nothing, as when it is cancelled.
    QTest::addColumn<QString>("typed"); // "" = the standard dialog cancelled
    QTest::newRow("eltérek, name without extension") << false << "masik/kovacs";
    QTest::newRow("close box, other extension") << true << "KOVACS.txt";
    QTest::newRow("eltérek, then cancel") << false << QString();
}

void TestSaveName::departingLeadsToTheStandardDialog()
{
    QFETCH(bool, closeBox);
    QFETCH(QString, typed);

    SaveFixture f;
    // The parent folder is created first, so "masik/kovacs" can be written.
    const QString chosen = typed.isEmpty() ? QString() : f.tp.root() + QLatin1Char('/') + typed;
    if (!chosen.isEmpty())
        QDir().mkpath(QFileInfo(chosen).absolutePath());
    // The single answer the scripted standard dialog will return.
    f.tp.platform.saveFileAnswers = { chosen };
    f.tp.platform.modalScripts.append([&](QDialog& dialog) {
        if (closeBox)
            dialog.close();
        else
            click(dialog, QStringLiteral("ElterekGomb"));
    });
    f.save();

    QCOMPARE(f.tp.platform.saveFileCalls.size(), 1);
    const ScriptedPlatform::FileDialogCall& call = f.tp.platform.saveFileCalls.constFirst();
    // Whichever way the proposal dialog is left, the standard dialog gets the .orx filter, the
    // archive folder and the first proposal as its preset name.
    QCOMPARE(call.filter, QStringLiteral("Ormix vizsg. eredm. (*.orx)"));
    QCOMPARE(call.folder, QDir::toNativeSeparators(f.tp.paths.archiveDir()));
    QCOMPARE(call.preset, f.shown(QStringLiteral("KOVACS.orx")));
    QVERIFY(!f.program().state().savedByProposal());
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("KOVACS.orx"))));
    // The chosen file is written under exactly that name; "masik/kovacs" gets no .orx added.
    if (chosen.isEmpty()) {
        QCOMPARE(f.program().mainWindow->windowTitle(), MainWindow::initialCaption());
    } else {
        QCOMPARE(readTestFile(chosen), EmptyExamination); // exactly the name given
        QCOMPARE(f.program().mainWindow->windowTitle(), QStringLiteral("elmentve: ") + QDir::toNativeSeparators(chosen));
    }
    QVERIFY(f.tp.platform.errors.isEmpty());
}

void TestSaveName::nameTakenMeanwhileAsks_data()
{
    QTest::addColumn<bool>("standardDialog"); // else "mehet a kiválasztott fájlnéven"
    QTest::addColumn<QString>("answer");
    QTest::newRow("mehet, nem, mégse") << false << "NemGomb";
    QTest::newRow("mehet, igen") << false << "IgenGomb";
    QTest::newRow("eltérek, nem, mégse") << true << "NemGomb";
    QTest::newRow("eltérek, igen") << true << "IgenGomb";
}

void TestSaveName::nameTakenMeanwhileAsks()
{
    QFETCH(bool, standardDialog);
    QFETCH(QString, answer);
    SaveFixture f;
    // The standard-dialog rows pick masik.orx; the MehetGomb rows use the preselected KOVACS.orx.
    const QString name = standardDialog ? QStringLiteral("masik.orx") : QStringLiteral("KOVACS.orx");
    const QString target = f.path(name);
    // Another examiner's copy saves under the same name while this one's
    // dialog is open, after the dialog looked at the folder.
    const QByteArray theirs = "Kollega Kata\r\n";
    // The shell writes the bytes of theirs into its first argument ($0), which is target, as a
    // separate process; a nonzero exit fails the test.
    const auto otherProcessSaves = [&] {
        QCOMPARE(QProcess::execute(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("printf 'Kollega Kata\\r\\n' > \"$0\""), target }), 0);
    };
    QString asked;
    if (standardDialog) {
        f.tp.platform.saveFileAnswers = { target };
        // Handed to the scripted platform as its meanwhile hook, so the write happens during the
        // standard-dialog step rather than before the save.
        f.tp.platform.meanwhile = otherProcessSaves;
        f.tp.platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("ElterekGomb")); });
    } else {
        f.tp.platform.modalScripts.append([&](QDialog& dialog) {
            // Jel1 is hidden: when the dialog looked, KOVACS.orx did not exist yet.
            QVERIFY(!child<QLabel>(dialog, QStringLiteral("Jel1"))->isVisibleTo(&dialog));
            otherProcessSaves();
            click(dialog, QStringLiteral("MehetGomb"));
        });
    }
    // In both routes the overwrite question must appear, because the file came into being after
    // the name was seen as free.
    f.tp.platform.modalScripts.append([&](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("FelulIrForm"));
        asked = child<QLabel>(dialog, QStringLiteral("UtvonalCimke"))->toolTip();
        click(dialog, answer);
    });
    f.save();

    QCOMPARE(asked, f.shown(name));
    // IgenGomb replaces their file with this examination; NemGomb leaves their bytes as they were.
    const bool replaced = answer == QLatin1String("IgenGomb");
    QCOMPARE(readTestFile(target), replaced ? EmptyExamination : theirs);
    QCOMPARE(f.program().mainWindow->windowTitle(),
             replaced ? QStringLiteral("elmentve: ") + f.shown(name) : MainWindow::initialCaption());
    QCOMPARE(f.tp.platform.saveFileCalls.size(), standardDialog ? 1 : 0);
    // Nothing else was made in the folder (no temporary file is left).
    QCOMPARE(QDir(f.tp.paths.archiveDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList { name });
    QVERIFY(f.tp.platform.errors.isEmpty());
}

void TestSaveName::replacementAgreedInTheStandardDialog()
{
    // A name that is taken when the standard dialog returns was confirmed in
    // it: replaced without a second question.
    SaveFixture f(QStringLiteral("KOVACS"), { QStringLiteral("masik.orx") });
    // The standard dialog returns a name that already exists.
    f.tp.platform.saveFileAnswers = { f.path(QStringLiteral("masik.orx")) };
    f.tp.platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("ElterekGomb")); });
    f.save();
    QCOMPARE(readTestFile(f.path(QStringLiteral("masik.orx"))), EmptyExamination);
    // No FelulIrForm opened: an existing name returned by the standard dialog counts as already
    // agreed.
    QCOMPARE(f.tp.platform.modalShown, QStringList { QStringLiteral("CsatMentForm") });
    QVERIFY(f.tp.platform.errors.isEmpty());
}

void TestSaveName::saveDialogAnswerAsAgreement_data()
{
    // The rule seen in the rows: agreement is true when something already exists at the chosen
    // path, even a dangling link or a folder; it is false for an empty answer, a free name, or a
    // path whose folder is missing.
    QTest::addColumn<QString>("chosen"); // in a folder holding "taken.orx", "link.orx" and "sub"
    QTest::addColumn<bool>("agreed");

    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("a free name") << QStringLiteral("free.orx") << false;
    QTest::newRow("a taken name") << QStringLiteral("taken.orx") << true;
    QTest::newRow("a link to nothing") << QStringLiteral("link.orx") << true;
    QTest::newRow("a folder's name") << QStringLiteral("sub") << true;
    QTest::newRow("in a folder that is missing") << QStringLiteral("missing/taken.orx") << false;
}

void TestSaveName::saveDialogAnswerAsAgreement()
{
    // The rule both the real dialog and the scripted one follow.
    QFETCH(QString, chosen);
    QFETCH(bool, agreed);
    QTemporaryDir dir;
    writeTestFile(dir.filePath(QStringLiteral("taken.orx")), EmptyExamination);
    // link.orx points at gone.orx, which is never created, so the link leads nowhere.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.orx")), dir.filePath(QStringLiteral("link.orx"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // An empty answer is passed as it is; any other answer is joined to the temporary folder.
    QCOMPARE(replaceAgreedBySaveDialog(chosen.isEmpty() ? chosen : dir.filePath(chosen)), agreed);
}

void TestSaveName::emptyCode()
{
    // The empty QString is the code, so the proposals are bare extensions.
    SaveFixture f { QString() };
    QString firstButton;
    f.tp.platform.modalScripts.append([&](QDialog& dialog) {
        firstButton = child<QPushButton>(dialog, QStringLiteral("NevGomb1"))->text();
        click(dialog, QStringLiteral("MehetGomb"));
    });
    f.save();
    QCOMPARE(firstButton, QStringLiteral(".orx"));
    // The save writes a file named only ".orx".
    QCOMPARE(readTestFile(f.path(QStringLiteral(".orx"))), EmptyExamination);
}

void TestSaveName::unreadableTakenFileStopsThePreselection()
{
    // .or1 taken; .or2 is a folder, so selecting it cannot show its content.
    SaveFixture f(QStringLiteral("KOVACS"), { QStringLiteral("KOVACS.or1") });
    // .or1 is the only taken file, so preselection goes on to KOVACS.or2, which is made a folder
    // that cannot be opened as a file.
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("KOVACS.or2"))));
    QString selected;
    bool open = false;
    f.tp.platform.modalScripts.append([&](QDialog& dialog) {
        open = dialog.isVisible();
        selected = static_cast<SaveNameDialog&>(dialog).selectedPath();
        dialog.close();
    });
    f.save();
    // Exactly one error is reported, with the native path and a closing period, and the dialog
    // still opens.
    QCOMPARE(f.tp.platform.errors,
             QStringList { QStringLiteral("Cannot open file ") + f.shown(QStringLiteral("KOVACS.or2")) + "." });
    QVERIFY(open);
    // The selection stopped before KOVACS.or2; .or3 was not reached either.
    QCOMPARE(selected, f.path(QStringLiteral("KOVACS.orx")));
}

void TestSaveName::unreadableFirstNameLeavesNothingSelected()
{
    // One subject saved under the proposal ...
    SaveFixture f(QStringLiteral("NAGY"));
    f.tp.platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("MehetGomb")); });
    f.save();
    const QString earlier = f.path(QStringLiteral("NAGY.orx"));
    QCOMPARE(readTestFile(earlier), EmptyExamination);

    // ... then another whose first name cannot be shown: the preselection
    // stops at once, and the earlier subject's path must not stay selected.
    recordOf(f.program()).personal.code = QStringLiteral("KOVACS");
    recordOf(f.program()).personal.name = QStringLiteral("Kovács Kata");
    // KOVACS.orx is a folder, so the very first proposal cannot be shown.
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("KOVACS.orx"))));
    f.tp.platform.modalShown.clear();
    f.tp.platform.errors.clear();
    QString selected = QStringLiteral("not seen");
    QString shown;
    bool mehetEnabled = true;
    QString selectedByClick;
    bool mehetEnabledByClick = false;
    f.tp.platform.modalScripts.append([&](QDialog& dialog) {
        auto& proposal = static_cast<SaveNameDialog&>(dialog);
        selected = proposal.selectedPath();
        shown = child<QLabel>(dialog, QStringLiteral("KivalasztottNev"))->text();
        mehetEnabled = child<QPushButton>(dialog, QStringLiteral("MehetGomb"))->isEnabled();
        // Pressed while disabled; the checks on modalShown and the earlier file below show that it
        // does nothing.
        click(dialog, QStringLiteral("MehetGomb"));
        // Choosing a name that can be shown allows going ahead again.
        click(dialog, QStringLiteral("NevGomb2"));
        selectedByClick = proposal.selectedPath();
        mehetEnabledByClick = child<QPushButton>(dialog, QStringLiteral("MehetGomb"))->isEnabled();
        dialog.close();
    });
    // Queued for an overwrite question; because modalShown ends up holding only CsatMentForm, no
    // such question opens and this script is never used.
    f.tp.platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("IgenGomb")); });
    f.save();

    QCOMPARE(f.tp.platform.errors,
             QStringList { QStringLiteral("Cannot open file ") + f.shown(QStringLiteral("KOVACS.orx")) + "." });
    // Both the selected path and the shown name are empty, not NAGY.orx.
    QCOMPARE(selected, QString());
    QCOMPARE(shown, QString());
    QVERIFY(!mehetEnabled);
    QCOMPARE(readTestFile(earlier), EmptyExamination);
    QCOMPARE(f.tp.platform.modalShown, QStringList { QStringLiteral("CsatMentForm") });
    QCOMPARE(selectedByClick, f.path(QStringLiteral("KOVACS.or1")));
    QVERIFY(mehetEnabledByClick);
}

void TestSaveName::failedSaveAtExitKeepsTheProgramOpen_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("mehet fails, then the close box") << "mehet";
    QTest::newRow("igen fails, then nem, mégse") << "igen";
    QTest::newRow("standard dialog fails") << "standard";
}

void TestSaveName::failedSaveAtExitKeepsTheProgramOpen()
{
    QFETCH(QString, route);

    // Only the "igen" route starts with KOVACS.orx taken, so that MehetGomb asks before writing.
    SaveFixture f(QStringLiteral("KOVACS"), route == QLatin1String("igen") ? QStringList { "KOVACS.orx" } : QStringList {});
    ScriptedPlatform& platform = f.tp.platform;
    if (route == QLatin1String("mehet")) {
        // The archive folder is gone: every write into it fails.
        QVERIFY(QDir(f.tp.paths.archiveDir()).removeRecursively());
        platform.modalScripts.append([&](QDialog& dialog) {
            click(dialog, QStringLiteral("MehetGomb"));
            // Checked right after the click: the failed write leaves the proposal dialog open, and
            // the close box then ends it.
            QVERIFY(dialog.isVisible()); // the failed write leaves it open
            dialog.close();
        });
    } else if (route == QLatin1String("igen")) {
        // The taken KOVACS.orx chosen, so "mehet" asks; the folder goes before "igen".
        platform.modalScripts.append([&](QDialog& dialog) {
            click(dialog, QStringLiteral("NevGomb1"));
            click(dialog, QStringLiteral("MehetGomb"));
        });
        platform.modalScripts.append([&](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("FelulIrForm"));
            // The folder goes while the question is open; IgenGomb then fails, the question stays
            // visible, and NemGomb ends it.
            QVERIFY(QDir(f.tp.paths.archiveDir()).removeRecursively());
            click(dialog, QStringLiteral("IgenGomb"));
            QVERIFY(dialog.isVisible());
            click(dialog, QStringLiteral("NemGomb"));
        });
    } else {
        // The standard dialog returns a path inside a folder that does not exist.
        platform.saveFileAnswers = { f.tp.root() + QStringLiteral("/nincs/KOVACS.orx") };
        QVERIFY(!QFileInfo::exists(f.tp.root() + QStringLiteral("/nincs")));
        platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("ElterekGomb")); });
    }

    // Yes to both exit questions, the quit question and then the save question.
    platform.yesNoAnswers = { true, true };
    // close() returns false: after the failed save the program does not end.
    QVERIFY(!f.program().mainWindow->close());
    QCOMPARE(platform.questions, QStringList({ "ORMIX: Ki akar lépni a programból?",
                                               "ORMIX: El akarja menteni a változásokat?" }));
    // Reported once, where the write failed.
    QCOMPARE(platform.errors, QStringList { QStringLiteral("Path not found.") });
    // The title keeps the initial caption, because nothing was saved.
    QCOMPARE(f.program().mainWindow->windowTitle(), MainWindow::initialCaption());

    // Quitting again and saving elsewhere ends the program.
    const QString elsewhere = f.tp.root() + QStringLiteral("/KOVACS.orx");
    // The answers and the script are queued again, because the first attempt used them up.
    platform.yesNoAnswers = { true, true };
    platform.saveFileAnswers = { elsewhere };
    platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("ElterekGomb")); });
    // This time the write succeeds, so close() returns true.
    QVERIFY(f.program().mainWindow->close());
    QCOMPARE(readTestFile(elsewhere), EmptyExamination);
}

void TestSaveName::cancelledSaveAtExitStillEnds_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("close box, then the standard dialog cancelled") << "close box";
    QTest::newRow("eltérek, then the standard dialog cancelled") << "elterek";
    QTest::newRow("mehet on a taken name, then nem, mégse") << "nem";
}

// Yes to both exit questions, then the save cancelled: the program ends all
// the same, and nothing is written.
void TestSaveName::cancelledSaveAtExitStillEnds()
{
    QFETCH(QString, route);
    // KOVACS.orx exists, so the "nem" route can pick it and be asked about overwriting.
    SaveFixture f(QStringLiteral("KOVACS"), { QStringLiteral("KOVACS.orx") });
    ScriptedPlatform& platform = f.tp.platform;
    const QByteArray before = readTestFile(f.path(QStringLiteral("KOVACS.orx")));
    // The standard dialog, if it is reached, returns nothing, as when it is cancelled.
    platform.saveFileAnswers = { QString() };
    platform.modalScripts.append([&](QDialog& dialog) {
        if (route == QLatin1String("close box")) {
            dialog.close();
        } else if (route == QLatin1String("elterek")) {
            click(dialog, QStringLiteral("ElterekGomb"));
        } else {
            click(dialog, QStringLiteral("NevGomb1"));
            click(dialog, QStringLiteral("MehetGomb"));
        }
    });
    // Only the "nem" route opens the overwrite question, answered with NemGomb.
    if (route == QLatin1String("nem"))
        platform.modalScripts.append([&](QDialog& dialog) { click(dialog, QStringLiteral("NemGomb")); });
    platform.yesNoAnswers = { true, true };
    MainWindow& w = *f.program().mainWindow;
    // Shown first, so that the check on isVisible after closing means something.
    w.show();

    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(platform.questions, QStringList({ "ORMIX: Ki akar lépni a programból?",
                                               "ORMIX: El akarja menteni a változásokat?" }));
    QCOMPARE(platform.modalShown.first(), QStringLiteral("CsatMentForm"));
    // Two dialogs opened on the "nem" route (the proposal dialog and the overwrite question); on
    // the others only the proposal dialog opened.
    QCOMPARE(platform.modalShown.size(), route == QLatin1String("nem") ? 2 : 1);
    QCOMPARE(platform.saveFileCalls.size(), route == QLatin1String("nem") ? 0 : 1);
    // Every queued script was used, so no expected dialog was skipped.
    QVERIFY(platform.modalScripts.isEmpty());
    QCOMPARE(readTestFile(f.path(QStringLiteral("KOVACS.orx"))), before);
    // The folder still holds only the original file, with its old bytes.
    QCOMPARE(QDir(f.tp.paths.archiveDir()).entryList(QDir::Files), QStringList { QStringLiteral("KOVACS.orx") });
    QVERIFY(platform.errors.isEmpty());
}

ORMIX_TEST_MAIN(TestSaveName)
#include "test_save_name.moc"
