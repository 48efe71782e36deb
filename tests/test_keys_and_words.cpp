// What a keyboard user and a listener meet beyond names: Enter presses the
// focused button, the focus comes back after a dialog and after the unlock,
// the list editor and the answer listing by keys, and what a sighted user
// sees in a picture or a colour said in words.
#include "test_program.h"

#include "app/qt_platform.h"
#include "app/save_name_dialog.h"
#include "common/file_reader.h"
#include "drive_widgets.h"
#include "questionnaire/questionnaire_window.h"
#include "results/interpretation_window.h"
#include "results/results_window.h"
#include "subject/date_picker.h"
#include "subject/date_texts.h"
#include "subject/personal_data_dialog.h"
#include "subject/pick_list_editor.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

QString description(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

QString name(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The controls that were told they took the focus, which Qt passes on to a
// screen reader as its focus event.
class FocusEvents : public QObject {
public:
    FocusEvents() { qApp->installEventFilter(this); }
    bool contains(QObject* control) const { return m_received.contains(control); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_received.append(watched);
        return false;
    }

private:
    QList<QObject*> m_received;
};

} // namespace

class TestKeysAndWords : public QObject {
    Q_OBJECT

private slots:
    void enterPressesFocusedButton();
    void defaultButtonKeepsEnterElsewhere();
    void focusReturnsAfterFileDialog();
    void focusAfterUnlock();
    void listEditorByKeys();
    void answerListingByKeys_data();
    void answerListingByKeys();
    void passwordOutcomeSaid_data();
    void passwordOutcomeSaid();
    void takenNamesSaid();
    void requiredFieldsSaid();
    void emptyComparisonSaid();
    void dateSaid_data();
    void dateSaid();
    void datePickerDaysSaid();
};

void TestKeysAndWords::enterPressesFocusedButton()
{
    TestProgram t;
    Program& p = *t.program;

    // "Iskolai végzettség listájának módosítása" opens its editor, not
    // "Rendben"'s missing-data alert.
    PersonalDataDialog& personal = *p.personalData;
    showActive(personal);
    auto* listButton = control<QPushButton>(personal, "Button2");
    listButton->setFocus();
    QTest::keyClick(listButton, Qt::Key_Return);
    QCOMPARE(t.platform.modalShown, QStringList { QStringLiteral("VV_lista") });
    QCOMPARE(p.pickListEditor->listMode(), QStringLiteral("isk"));
    QVERIFY(t.platform.messages.isEmpty());
    QVERIFY(personal.isVisible());
    personal.hide();

    // The save dialog: "a fenti konvenciótól eltérek", not "mehet".
    recordOf(p).personal.code = QStringLiteral("KB");
    t.platform.modalScripts.append([&](QDialog& save) {
        auto* other = control<QPushButton>(save, "ElterekGomb");
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!save.isVisible());
        QCOMPARE(save.result(), int(QDialog::Rejected));
    });
    p.showSaveNames();
    QVERIFY(!p.state().savedByProposal());
    QVERIFY(t.platform.questions.isEmpty());
    QVERIFY(QDir(p.state().paths().archiveDir()).entryList(QDir::Files).isEmpty());

    // The questionnaire: Enter on "nem igaz" answers "nem igaz"; a held
    // Enter answers once.
    QuestionnaireWindow& q = *p.questionnaire;
    showActive(q);
    auto* nem = control<QPushButton>(q, "NemGomb");
    nem->setFocus();
    QTest::keyClick(nem, Qt::Key_Return);
    QCOMPARE(int(recordOf(p).item(ExamSlot::Own, 1).answer), int(AnswerFalse));
    QCOMPARE(int(recordOf(p).currentItem), 2);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(nem, &held);
    QCOMPARE(int(recordOf(p).currentItem), 2);
    q.hide();
}

void TestKeysAndWords::defaultButtonKeepsEnterElsewhere()
{
    TestProgram t;
    Program& p = *t.program;
    recordOf(p).personal.code = QStringLiteral("KB");
    // Enter in the read-only content field is "mehet"'s: the name is saved.
    t.platform.modalScripts.append([&](QDialog& save) {
        auto* content = control<QPlainTextEdit>(save, "Tartalom");
        content->setFocus();
        QTest::keyClick(content, Qt::Key_Return);
        QVERIFY(!save.isVisible());
    });
    p.showSaveNames();
    QVERIFY(p.state().savedByProposal());
    QVERIFY(QFile::exists(p.state().paths().archiveFile(QStringLiteral("KB.orx"))));
}

// The real file dialog, driven by keys: Enter on a file name gives the
// focus back to "Vendég", ring and all, and a screen reader hears it.
void TestKeysAndWords::focusReturnsAfterFileDialog()
{
    TestProgram t;
    ResultsWindow& results = *t.program->results;
    showActive(results);
    auto* guest = control<QPushButton>(results, "Button17");
    guest->setFocus();
    const QString file = t.paths.archiveFile(QStringLiteral("X.orx"));
    QString typedInto;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog);
        typedInto = QApplication::focusWidget()->objectName();
        QTest::keyClicks(QApplication::focusWidget(), file);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QtPlatform real;
    FocusEvents focusEvents;
    const QString chosen = real.openFileName(guest, QStringLiteral("Vendég hívása"), t.paths.archiveDir(),
                                             QStringLiteral("Vendég hívása (*.or?)"));
    QCOMPARE(typedInto, QStringLiteral("fileNameEdit"));
    QCOMPARE(QDir::cleanPath(chosen), QDir::cleanPath(file));
    // The window system makes the window active again a moment later.
    QTRY_COMPARE(QApplication::focusWidget(), guest);
    QVERIFY(focusEvents.contains(guest));
    auto* ring = results.findChild<QFocusFrame*>();
    QVERIFY(ring);
    QCOMPARE(ring->widget(), guest);
    QVERIFY(ring->isVisible());
    // Tab goes on from there.
    QTest::keyClick(guest, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn1"));
}

void TestKeysAndWords::focusAfterUnlock()
{
    TestProgram t;
    MainWindow& main = *t.program->mainWindow;
    showActive(main);
    QCOMPARE(QApplication::focusWidget(), main.passwordField());
    FocusEvents focusEvents;
    QTest::keyClicks(main.passwordField(), t.program->state().programPassword());
    QVERIFY(main.unlocked());
    auto* first = qobject_cast<QToolButton*>(QApplication::focusWidget());
    QVERIFY(first);
    QCOMPARE(first->objectName(), QStringLiteral("UjGomb"));
    QVERIFY(focusEvents.contains(first));
    // Enter on it starts a new examination.
    t.platform.modalScripts.append([](QDialog& dialog) { QCOMPARE(dialog.objectName(), QStringLiteral("SzemAd")); });
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(t.platform.modalShown.contains(QStringLiteral("SzemAd")));
}

void TestKeysAndWords::listEditorByKeys()
{
    TestProgram t;
    Program& p = *t.program;
    const QString file = t.paths.file(QStringLiteral("isk.txt"));
    bool tabbed = false;
    // Tab leaves the list for "Kész"; Enter on it saves. Then Alt+K from
    // inside the list.
    t.platform.modalScripts.append([&](QDialog& editor) {
        auto* lines = control<QPlainTextEdit>(editor, "Memo1");
        auto* done = control<QPushButton>(editor, "kesz");
        QCOMPARE(QApplication::focusWidget(), lines);
        QTest::keyClicks(lines, QStringLiteral("egyetem"));
        QTest::keyClick(lines, Qt::Key_Tab);
        QVERIFY(!lines->toPlainText().contains(QLatin1Char('\t')));
        tabbed = QApplication::focusWidget() == done;
        QTest::keyClick(done, Qt::Key_Return);
        QVERIFY(!editor.isVisible());
    });
    p.editPickList(QStringLiteral("isk"));
    QVERIFY(tabbed);
    QVERIFY(readFileBytes(file, FileErrorStyle::Stream).startsWith("egyetem"));

    t.platform.modalScripts.append([&](QDialog& editor) {
        auto* lines = control<QPlainTextEdit>(editor, "Memo1");
        lines->moveCursor(QTextCursor::End);
        QTest::keyClicks(lines, QStringLiteral("foiskola"));
        QTest::keyClick(lines, Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(!editor.isVisible());
    });
    p.editPickList(QStringLiteral("isk"));
    QCOMPARE(readFileBytes(file, FileErrorStyle::Stream).right(10), QByteArray("\r\nfoiskola"));
}

void TestKeysAndWords::answerListingByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Menu, Own AP") << int(Qt::Key_Menu) << int(Qt::NoModifier) << QStringLiteral("Button1")
                                  << QStringLiteral("Saját vizsgálat. Kérdéscsoport: a,p");
    QTest::newRow("Shift+F10, Guest IH") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << QStringLiteral("Button15")
                                         << QStringLiteral("Vendég vizsgálat. Kérdéscsoport: i,h");
}

void TestKeysAndWords::answerListingByKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    TestProgram t;
    ResultsWindow& results = *t.program->results;
    showActive(results);
    auto* octant = control<QPushButton>(results, qPrintable(button));
    octant->setFocus();
    // F10 alone is no menu key.
    QTest::keyClick(octant, Qt::Key_F10);
    QVERIFY(!t.program->interpretation->isVisible());
    // The menu event the window system sends for the Menu key opens nothing
    // of its own: the key does, once.
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(2, 2), octant->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(octant, &fromKey);
    QVERIFY(!t.program->interpretation->isVisible());
    QTest::keyClick(octant, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(t.program->interpretation->isVisible());
    QCOMPARE(t.program->interpretation->windowTitle(), caption);
}

void TestKeysAndWords::passwordOutcomeSaid_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("said");
    QTest::newRow("changed") << QStringLiteral("654321") << QStringLiteral("SuccessPage")
                             << QStringLiteral("A jelszóváltozás érvénybe lépett");
    QTest::newRow("refused") << QStringLiteral("12ab") << QStringLiteral("FailPage")
                             << QStringLiteral("A jelszóváltozás érvénytelen!!!");
}

// The page's button, which takes the focus, says the outcome.
void TestKeysAndWords::passwordOutcomeSaid()
{
    QFETCH(QString, newPassword);
    QFETCH(QString, page);
    QFETCH(QString, said);
    TestProgram t;
    Program& p = *t.program;
    QString focusedName;
    QString focusedDescription;
    t.platform.modalScripts.append([&](QDialog& dialog) {
        QTest::keyClicks(control<QLineEdit>(dialog, "RegiEdit"), p.state().programPassword());
        QTest::keyClicks(control<QLineEdit>(dialog, "UjEdit"), newPassword);
        QTest::keyClicks(control<QLineEdit>(dialog, "MegerositEdit"), newPassword);
        QTest::keyClick(control<QPushButton>(dialog, "KeszGomb"), Qt::Key_Space);
        QVERIFY(control<QWidget>(dialog, qPrintable(page))->isVisible());
        focusedName = name(QApplication::focusWidget());
        focusedDescription = description(QApplication::focusWidget());
    });
    p.showPasswordChange();
    QCOMPARE(focusedName, QStringLiteral("rendben"));
    QCOMPARE(focusedDescription, said);
}

void TestKeysAndWords::takenNamesSaid()
{
    TestProgram t;
    Program& p = *t.program;
    recordOf(p).personal.code = QStringLiteral("KB");
    writeTestFile(p.state().paths().archiveFile(QStringLiteral("KB.orx")), QByteArray("x\r\n"));
    t.platform.modalScripts.append([&](QDialog& save) {
        auto* taken = control<QPushButton>(save, "NevGomb1");
        auto* free = control<QPushButton>(save, "NevGomb2");
        auto* go = control<QPushButton>(save, "MehetGomb");
        QCOMPARE(taken->text(), QStringLiteral("KB.orx"));
        // The tick beside a taken name is named; the names say it.
        QCOMPARE(name(control<QLabel>(save, "Jel1")), QStringLiteral("foglalt"));
        QCOMPARE(description(taken), QStringLiteral("foglalt, ilyen nevű fájl már van"));
        // The first free name is chosen at first.
        QCOMPARE(description(free), QStringLiteral("kiválasztva"));
        const QString freePath = nativePath(p.state().paths().archiveFile(free->text()));
        QCOMPARE(description(go), QStringLiteral("A kiválasztott fájlnév: ") + freePath);
        // Choosing the taken one says so on both.
        taken->setFocus();
        QTest::keyClick(taken, Qt::Key_Space);
        QCOMPARE(description(taken), QStringLiteral("foglalt, ilyen nevű fájl már van, kiválasztva"));
        QCOMPARE(description(free), QString());
        QCOMPARE(description(go),
                 QStringLiteral("A kiválasztott fájlnév: ") + nativePath(p.state().paths().archiveFile(QStringLiteral("KB.orx"))));
        save.reject();
    });
    p.showSaveNames();
}

void TestKeysAndWords::requiredFieldsSaid()
{
    TestProgram t;
    PersonalDataDialog& dialog = *t.program->personalData;
    const QString required = QStringLiteral("kötelező kitölteni");
    QCOMPARE(description(control<QLineEdit>(dialog, "Edit1")), required);
    auto* topic = control<QComboBox>(dialog, "ComboBox3");
    QCOMPARE(description(topic), required);
    QCOMPARE(description(topic->lineEdit()), required);
    // The others are not.
    QVERIFY(!description(control<QLineEdit>(dialog, "Edit4")).contains(required));
    QVERIFY(!description(control<QComboBox>(dialog, "ComboBox1")).contains(required));
    QVERIFY(!description(control<QLineEdit>(dialog, "Edit3")).contains(required));
}

// An empty Guest slot and a marker pinned from it say they are empty; a
// loaded one reads its indices in words.
void TestKeysAndWords::emptyComparisonSaid()
{
    TestProgram t;
    Program& p = *t.program;
    ResultsWindow& results = *p.results;
    showActive(results);
    QWidget* guest = control<QWidget>(results, "VendegKordiagram");
    QCOMPARE(description(guest), QStringLiteral("üres: nincs betöltött vizsgálat"));
    QVERIFY(description(control<QWidget>(results, "SajatKordiagram")).contains(QStringLiteral("dominancia index: 53")));

    auto* pin = control<QPushButton>(results, "BitBtn3");
    QTest::keyClick(pin, Qt::Key_Space);
    QCOMPARE(name(control<QWidget>(results, "Shape1")), QStringLiteral("név és tárgy nélkül (kék jelölő)"));
    results.guestNameField()->setText(QStringLiteral("Kiss Anna"));
    QTest::keyClick(control<QPushButton>(results, "BitBtn4"), Qt::Key_Space);
    QCOMPARE(name(control<QWidget>(results, "Shape2")), QStringLiteral("Kiss Anna (piros jelölő)"));

    // A Guest file read: its numbers, in words.
    const QString file = t.paths.archiveFile(QStringLiteral("V.orx"));
    QVERIFY(QFile::copy(QStringLiteral(ORMIX_FIXTURES "/report/ABC.orx"), file));
    t.platform.openFileAnswers.append(file);
    QTest::keyClick(control<QPushButton>(results, "Button17"), Qt::Key_Space);
    QVERIFY(t.platform.errors.isEmpty());
    const SlotScores& scores = recordOf(p).scoresOf(ExamSlot::Guest);
    QVERIFY(description(guest).endsWith(QStringLiteral("dominancia index: %1, szeretet index: %2")
                                            .arg(scores.dominance)
                                            .arg(scores.love)));
    // A new examination in its place empties it again.
    p.state().resetSlot(ExamSlot::Guest);
    QCOMPARE(description(guest), QStringLiteral("üres: nincs betöltött vizsgálat"));
}

void TestKeysAndWords::dateSaid_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("said");
    QTest::newRow("Sunday") << QDate(2026, 12, 13) << QStringLiteral("2026. december 13., vasárnap");
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QStringLiteral("2024. február 29., csütörtök");
    QTest::newRow("Monday, first") << QDate(2001, 1, 1) << QStringLiteral("2001. január 1., hétfő");
    QTest::newRow("none") << QDate() << QString();
}

void TestKeysAndWords::dateSaid()
{
    QFETCH(QDate, date);
    QFETCH(QString, said);
    QCOMPARE(spokenDate(date), said);
}

// Each day of the grid says its full date: the name read for a cell is the
// day the grid selects when that cell is clicked, across a whole month;
// the blank cells of the months around say nothing.
void TestKeysAndWords::datePickerDaysSaid()
{
    TestProgram t;
    DatePicker& picker = *t.program->datePicker;
    picker.showDate(QDate(2026, 12, 13));
    showActive(picker);
    auto* grid = control<QCalendarWidget>(picker, "Calendar1");
    auto* days = qobject_cast<QTableView*>(grid->focusProxy());
    QVERIFY(days);
    days->setFocus();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(days);
    QCOMPARE(table->role(), QAccessible::Table);
    const int columns = days->model()->columnCount() + 1;
    // As the grid numbers a cell in its focus event.
    const auto cellName = [&](const QModelIndex& index) {
        QAccessibleInterface* cell = table->child((index.row() + 1) * columns + index.column() + 1);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("?");
    };
    QCOMPARE(cellName(days->currentIndex()), QStringLiteral("2026. december 13., vasárnap"));
    QVERIFY(table->focusChild());
    QCOMPARE(table->focusChild()->text(QAccessible::Name), QStringLiteral("2026. december 13., vasárnap"));

    int named = 0;
    int blank = 0;
    for (int row = 0; row < days->model()->rowCount(); ++row) {
        for (int column = 0; column < days->model()->columnCount(); ++column) {
            const QModelIndex index = days->model()->index(row, column);
            const QString said = cellName(index);
            const QDate before = grid->selectedDate();
            QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(index).center());
            if (grid->selectedDate() == before && said != spokenDate(before)) {
                // Outside the month: not selectable, and said as nothing.
                QCOMPARE(said, QString());
                ++blank;
                continue;
            }
            QCOMPARE(said, spokenDate(grid->selectedDate()));
            ++named;
        }
    }
    QCOMPARE(named, 31);
    QVERIFY(blank > 0);
}

ORMIX_TEST_MAIN(TestKeysAndWords)
#include "test_keys_and_words.moc"
