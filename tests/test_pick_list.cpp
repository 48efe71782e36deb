// The pick lists: reading the files, the list editor and the drop-downs of
// the personal data dialog.
#include "test_program.h"
#include "drive_widgets.h"

#include "common/errors.h"
#include "common/windows1250.h"
#include "subject/personal_data_dialog.h"
#include "subject/pick_list.h"
#include "subject/pick_list_editor.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Qt Test runs each private slot as one test, and feeds a slot named X the rows that X_data adds,
// one run per row.
class TestPickList : public QObject {
    Q_OBJECT

private slots:
    void readPickList_data();
    void readPickList();
    void unreadableListReportsItsName();
    void editorTextKeepsTheLastLineEnd_data();
    void editorTextKeepsTheLastLineEnd();

    void editorShowsEachList_data();
    void editorShowsEachList();
    void keszWithoutChangeWritesNothing();
    void editRewritesTheFileExactly();
    void missingFileIsCreatedByFirstChange();
    void editorRefusesCharactersOutside1250();
    void pasteGoesIntoTheEditorsLine_data();
    void pasteGoesIntoTheEditorsLine();
    void dropDownOffersNewEntriesAndKeepsText();
    void unreadableListKeepsEntries();
};

void TestPickList::readPickList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("CR LF") << QByteArray("Kiss\r\nNagy\r\n") << QStringList { "Kiss", "Nagy" };
    QTest::newRow("LF") << QByteArray("Kiss\nNagy\n") << QStringList { "Kiss", "Nagy" };
    QTest::newRow("CR") << QByteArray("Kiss\rNagy\r") << QStringList { "Kiss", "Nagy" };
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QStringList { "a", "b", "c", "d" };
    // Only CR directly followed by LF counts as one line end; LF then CR is two ends, so the empty
    // line between them becomes an empty entry.
    QTest::newRow("LF then CR is two ends") << QByteArray("a\n\rb") << QStringList { "a", "", "b" };
    QTest::newRow("blank line in the middle") << QByteArray("a\r\n\r\nb\r\n") << QStringList { "a", "", "b" };
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList { "a", "b" };
    // An empty file gives no entries, yet a lone line end gives one empty entry: a final line end
    // closes a line but does not open a new one.
    QTest::newRow("empty file") << QByteArray() << QStringList {};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList { "" };
    // Spaces and tabs at either end of an entry are kept, not trimmed.
    QTest::newRow("blanks kept") << QByteArray(" a \r\n\t") << QStringList { " a ", "\t" };
    // Bytes above 0x7F are decoded as Windows-1250, so the accented letters compare equal to the
    // QString literals below.
    QTest::newRow("Windows-1250 accents") << QByteArray("Dr. K\xF5r\xF6si \xD6" "d\xF6n\r\n\xFBrlap \xC1rp\xE1" "d")
                                          << QStringList { QStringLiteral("Dr. Kőrösi Ödön"),
                                                           QStringLiteral("űrlap Árpád") };
}

void TestPickList::readPickList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vv.txt"));
    writeTestFile(path, bytes);
    // The global name needs the "::" qualifier, because inside this slot the unqualified
    // readPickList would name the slot itself.
    QCOMPARE(::readPickList(path), entries);
}

void TestPickList::unreadableListReportsItsName()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("isk.txt"));
    const QString folder = dir.filePath(QStringLiteral("targy.txt"));
    // A folder under a file's name exists but cannot be opened as a file, so it takes the same
    // error path as the missing file.
    QDir().mkpath(folder);
    for (const QString& path : { missing, folder }) {
        try {
            ::readPickList(path);
            // Reached only when readPickList returns instead of throwing.
            QFAIL("no error");
        } catch (const RuntimeError& error) {
            // The exception text has no full stop; the error list checked in
            // unreadableListKeepsEntries gets the same text with one.
            QCOMPARE(error.message(), QStringLiteral("Cannot open file ") + nativePath(path));
        }
    }
}

void TestPickList::editorTextKeepsTheLastLineEnd_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    // Columns: the raw file, the text the editor shows (line ends as "\n" only), and the bytes
    // written back from that text.
    QTest::newRow("ended") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("not ended") << QByteArray("a\r\nb") << QStringLiteral("a\nb") << QByteArray("a\r\nb");
    // Lone LF, lone CR and CR LF all become "\n" in the text and CR LF on writing; the blank last
    // line survives as "\n\n".
    QTest::newRow("lone LF and CR made CR LF") << QByteArray("a\nb\rc\r\n\r\n") << QStringLiteral("a\nb\nc\n\n")
                                               << QByteArray("a\r\nb\r\nc\r\n\r\n");
    QTest::newRow("empty") << QByteArray() << QString() << QByteArray();
    QTest::newRow("accents") << QByteArray("\xF5\xFB\r\n") << QStringLiteral("őű\n") << QByteArray("\xF5\xFB\r\n");
}

// What the editor shows and what "Kész" writes back are the same bytes
// with every line end made CR LF.
void TestPickList::editorTextKeepsTheLastLineEnd()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vv.txt"));
    // A missing file gives no value, so a caller can tell it apart from an empty file, which the
    // "empty" row reads as an empty string.
    QVERIFY(!readPickListText(path).has_value());
    writeTestFile(path, file);
    QCOMPARE(readPickListText(path).value(), text);
    // Writing turns each "\n" into CR LF and encodes in Windows-1250, so "őű\n" becomes F5 FB 0D
    // 0A.
    writePickListText(path, text);
    QCOMPARE(readTestFile(path), written);
}

namespace {

PersonalDataDialog& dialog(TestProgram& t)
{
    // Tests reach the dialog's buttons and combo boxes by object name through this reference.
    return *t.program->personalData;
}

// Opens the list editor from the dialog's "Lista módosítása" button and runs
// `script` on it.
void runEditor(TestProgram& t, const char* button, const std::function<void(PickListEditor&)>& script)
{
    // The script has to be queued before the click, because the click opens the editor as a modal
    // dialog and only the queued script can act while it is open; the static_cast takes that
    // dialog to be a PickListEditor.
    t.platform.modalScripts.append([script](QDialog& editor) { script(static_cast<PickListEditor&>(editor)); });
    // findChild looks the button up by object name; a name that is not present gives a null
    // pointer.
    QTest::mouseClick(dialog(t).findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

QPlainTextEdit* memo(QDialog& editor)
{
    // The editor's text area, found by its object name.
    return editor.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}

void clickKesz(QDialog& editor)
{
    // The editor's "Kész" button, which saves the text and closes the editor.
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("kesz")), Qt::LeftButton);
}

QStringList entries(const QComboBox* box)
{
    QStringList list;
    // Item texts in list order, empty ones included, so a blank line of the file shows up as "".
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Opens the drop-down list the way the keyboard does, through the event loop.
void dropDown(QComboBox* box)
{
    // F4 opens the popup as the keyboard would, so the combo box's own handling runs; the tests
    // count on that to refresh the entries from the file, and hidePopup closes it so the script
    // can go on.
    QTest::keyClick(box, Qt::Key_F4);
    box->hidePopup();
}

} // namespace

void TestPickList::editorShowsEachList_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    // Columns: the button clicked, the editor's list mode, the file it reads and the window title
    // it shows.
    QTest::newRow("examiners") << "Button1" << "vv" << "vv.txt" << "Vizsgálatvezetők listájának módosítása";
    QTest::newRow("education") << "Button2" << "isk" << "isk.txt" << "Iskolai végzettség listájának módosítása";
    QTest::newRow("topics") << "Button3" << "targy" << "targy.txt" << "A vizsgálat tárgya listájának módosítása";
}

void TestPickList::editorShowsEachList()
{
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QFETCH(QString, file);
    QFETCH(QString, title);
    TestProgram t;
    // The file must exist before the click, because the editor reads it when it opens.
    writeTestFile(t.paths.file(file), QByteArray("Els\xF5\r\nM\xE1sodik\r\n"));
    // A QCOMPARE that fails inside the lambda only returns from the lambda; this flag also catches
    // the case where the editor never opened and the script never ran.
    bool ran = false;
    runEditor(t, qPrintable(button), [&](PickListEditor& editor) {
        ran = true;
        QCOMPARE(editor.listMode(), mode);
        QCOMPARE(editor.windowTitle(), title);
        QCOMPARE(memo(editor)->toPlainText(), QStringLiteral("Első\nMásodik\n"));
    });
    QVERIFY(ran);
    // All three buttons open the same dialog, recorded once as "VV_lista".
    QCOMPARE(t.platform.modalShown, QStringList { "VV_lista" });
}

void TestPickList::keszWithoutChangeWritesNothing()
{
    TestProgram t;
    // Lone LF and CR: any rewrite would turn them into CR LF.
    const QByteArray bytes("Kiss\nNagy\rT\xF3th");
    const QString path = t.paths.file(QStringLiteral("vv.txt"));
    writeTestFile(path, bytes);
    runEditor(t, "Button1", [](PickListEditor& editor) { clickKesz(editor); });
    // The bytes stay exactly as written, lone LF and CR included, so "Kész" with no change does
    // not write the file at all.
    QCOMPARE(readTestFile(path), bytes);
    QVERIFY(t.platform.errors.isEmpty());
}

void TestPickList::editRewritesTheFileExactly()
{
    TestProgram t;
    const QString path = t.paths.file(QStringLiteral("isk.txt"));
    writeTestFile(path, QByteArray("alapfok\nk\xF6z\xE9pfok\n"));
    runEditor(t, "Button2", [](PickListEditor& editor) {
        // Ctrl+End puts the cursor on the empty line after the last CR LF, so the typed entry
        // starts a line of its own.
        QTest::keyClick(memo(editor), Qt::Key_End, Qt::ControlModifier);
        typeText(memo(editor), QStringLiteral("felsőfok"));
        QVERIFY(editor.isVisible());
        clickKesz(editor);
        // "Kész" closes the editor as well as saving.
        QVERIFY(!editor.isVisible());
    });
    // Line ends made CR LF; no line end after the last entry typed.
    QCOMPARE(readTestFile(path), QByteArray("alapfok\r\nk\xF6z\xE9pfok\r\nfels\xF5\x66ok"));

    // A line end typed after the last entry is written too.
    runEditor(t, "Button2", [](PickListEditor& editor) {
        QTest::keyClick(memo(editor), Qt::Key_End, Qt::ControlModifier);
        // Return after the last entry leaves a final line end, written as CR LF.
        QTest::keyClick(memo(editor), Qt::Key_Return);
        clickKesz(editor);
    });
    QCOMPARE(readTestFile(path), QByteArray("alapfok\r\nk\xF6z\xE9pfok\r\nfels\xF5\x66ok\r\n"));
}

void TestPickList::missingFileIsCreatedByFirstChange()
{
    TestProgram t;
    const QString path = t.paths.file(QStringLiteral("targy.txt"));
    // remove fails if the file is absent, so this also checks that TestProgram created targy.txt.
    QVERIFY(QFile::remove(path));
    // Another list was open before: the missing one must not show its text.
    runEditor(t, "Button1", [](PickListEditor& editor) { clickKesz(editor); });
    runEditor(t, "Button3", [](PickListEditor& editor) {
        QCOMPARE(memo(editor)->toPlainText(), QString());
        QCOMPARE(editor.windowTitle(), QStringLiteral("A vizsgálat tárgya listájának módosítása"));
        clickKesz(editor);
    });
    // "Kész" with no change does not create the missing file.
    QVERIFY(!QFile::exists(path));
    runEditor(t, "Button3", [](PickListEditor& editor) {
        typeText(memo(editor), QStringLiteral("Pályaválasztás"));
        clickKesz(editor);
    });
    // The first real edit creates the file, encoded in Windows-1250 and with no line end after the
    // single entry typed.
    QCOMPARE(readTestFile(path), encode1250(QStringLiteral("Pályaválasztás")));
}

void TestPickList::editorRefusesCharactersOutside1250()
{
    TestProgram t;
    const QString path = t.paths.file(QStringLiteral("vv.txt"));
    writeTestFile(path, QByteArray());
    runEditor(t, "Button1", [](PickListEditor& editor) {
        typeText(memo(editor), QStringLiteral("aЖ€b✓"));
        // A paste keeps what the file can hold, as typing does.
        QGuiApplication::clipboard()->setText(QStringLiteral("x日y"));
        QTest::keyClick(memo(editor), Qt::Key_V, Qt::ControlModifier);
        // Ж, ✓ and 日 have no Windows-1250 byte and are dropped; € has one and is kept.
        QCOMPARE(memo(editor)->toPlainText(), QStringLiteral("a€bxy"));
        clickKesz(editor);
    });
    // The literal is split in two because "\x80b" would be read as a single longer hex escape.
    QCOMPARE(readTestFile(path), QByteArray("a\x80" "bxy"));
}

void TestPickList::pasteGoesIntoTheEditorsLine_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("written"); // the file after "Kész"
    // In each row the paste becomes one entry: line ends are dropped, a tab becomes a space, and
    // "Kiss\r\n\r\nAnna" joins as "Kiss Anna".
    QTest::newRow("a spreadsheet cell") << "Dr. Kiss Anna\r\n" << QByteArray("Nagy\r\nDr. Kiss Anna");
    QTest::newRow("a row of cells") << "Dr.\tKiss Anna\n" << QByteArray("Nagy\r\nDr. Kiss Anna");
    QTest::newRow("lines inside") << "Kiss\r\n\r\nAnna" << QByteArray("Nagy\r\nKiss Anna");
    QTest::newRow("outside Windows-1250: dropped") << "Kiss Жanna\r\n" << QByteArray("Nagy\r\nKiss anna");
}

// A paste goes into the line at the cursor: one entry of the list.
void TestPickList::pasteGoesIntoTheEditorsLine()
{
    QFETCH(QString, pasted);
    QFETCH(QByteArray, written);
    TestProgram t;
    const QString path = t.paths.file(QStringLiteral("vv.txt"));
    writeTestFile(path, QByteArray("Nagy\r\n"));
    runEditor(t, "Button1", [&](PickListEditor& editor) {
        // The cursor goes to the empty line after "Nagy", so the pasted entry is the second line
        // of the file.
        QTest::keyClick(memo(editor), Qt::Key_End, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(memo(editor), Qt::Key_V, Qt::ControlModifier);
        // Typing goes on in the same line.
        typeText(memo(editor), QStringLiteral("!"));
        clickKesz(editor);
    });
    // The typed "!" lands right after the pasted text on the same line, so the paste left no line
    // end behind.
    QCOMPARE(readTestFile(path), written + "!");
}

void TestPickList::dropDownOffersNewEntriesAndKeepsText()
{
    TestProgram t;
    const QString path = t.paths.file(QStringLiteral("vv.txt"));
    writeTestFile(path, QByteArray("Kiss\r\nNagy\r\n"));
    // The examiner box, which is filled from vv.txt.
    auto* box = dialog(t).findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    // Runs while the personal data dialog is modal; the editor script is queued from inside it, so
    // two modal dialogs nest.
    t.platform.modalScripts.append([&](QDialog&) {
        dropDown(box);
        QCOMPARE(entries(box), (QStringList { "Kiss", "Nagy" }));
        // Typing adds to the box's current text, so the result starts with the text the box
        // already holds.
        typeText(box->lineEdit(), QStringLiteral(" Dr. Szőke"));
        runEditor(t, "Button1", [](PickListEditor& editor) {
            QTest::keyClick(memo(editor), Qt::Key_Home, Qt::ControlModifier);
            typeText(memo(editor), QStringLiteral("Tóth"));
            QTest::keyClick(memo(editor), Qt::Key_Return);
            // Two Returns put "Tóth" on a line of its own and leave an empty line before "Kiss",
            // which appears as an empty entry.
            QTest::keyClick(memo(editor), Qt::Key_Return);
            clickKesz(editor);
        });
        dropDown(box);
        QCOMPARE(entries(box), (QStringList { "Tóth", "", "Kiss", "Nagy" }));
        // The list is reloaded without losing the text already typed in the box.
        QCOMPARE(box->currentText(), QStringLiteral("válasszon a listából Dr. Szőke"));
    });
    // Opens the dialog modally; the script queued above runs while it is shown.
    t.program->mainWindow->onPersonalData();
    QCOMPARE(t.platform.modalShown, (QStringList { "SzemAd", "VV_lista" }));
    // What stayed in the box is saved to the record once the dialog closes.
    QCOMPARE(recordOf(*t.program).personal.examiner, QStringLiteral("válasszon a listából Dr. Szőke"));
}

void TestPickList::unreadableListKeepsEntries()
{
    TestProgram t;
    const QString path = t.paths.file(QStringLiteral("targy.txt"));
    writeTestFile(path, QByteArray("Munkaalkalmass\xE1g\r\n"));
    // The topic box, which is filled from targy.txt.
    auto* box = dialog(t).findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    t.platform.modalScripts.append([&](QDialog&) {
        dropDown(box);
        QVERIFY(QFile::remove(path));
        // Swapping the file for a folder makes the next reload fail while the path still exists.
        QVERIFY(QDir().mkdir(path));
        typeText(box->lineEdit(), QStringLiteral("Egyéb"));
        dropDown(box);
        // The failed reload is reported once, as this full-stopped text in the platform's error
        // list.
        QCOMPARE(t.platform.errors, QStringList { "Cannot open file " + nativePath(path) + "." });
        // After the failure the box keeps its last entries and the typed text.
        QCOMPARE(entries(box), QStringList { "Munkaalkalmasság" });
        QCOMPARE(box->currentText(), QStringLiteral("Egyéb"));
    });
    t.program->mainWindow->onPersonalData();
    QCOMPARE(recordOf(*t.program).personal.topic, QStringLiteral("Egyéb"));
}

ORMIX_TEST_MAIN(TestPickList)
#include "test_pick_list.moc"
