// The program for an examiner with a screen reader or without a mouse: what
// Qt's accessibility tells of every window, the diagrams read as results,
// the questionnaire's announcements, and one examination from the unlock to
// the saved file with key presses only.
#include "test_program.h"

#include "drive_widgets.h"
#include "questionnaire/questionnaire_window.h"
#include "results/comparison_marker.h"
#include "results/results_window.h"
#include "results/octant_texts.h"
#include "scoring/manual_entry_dialog.h"
#include "subject/date_picker.h"
#include "subject/personal_data_dialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

namespace {

struct Control {
    QString name;
    QString path; // class names from the window down, for the message
};

// Every focusable control a screen reader finds in a shown window.
void focusableControls(QAccessibleInterface* node, const QString& path, QList<Control>& found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        const QAccessible::State state = child->state();
        const QString here = path + QLatin1Char('/')
            + (child->object() ? QString::fromLatin1(child->object()->metaObject()->className())
                                 : QStringLiteral("?"))
            + QLatin1Char('.') + (child->object() ? child->object()->objectName() : QString());
        if (state.invisible)
            continue;
        // A part that hands its focus on (the field inside an editable
        // list) is said with the control that takes it.
        const auto* widget = qobject_cast<const QWidget*>(child->object());
        if (state.focusable && !(widget && widget->focusProxy())) {
            // A screen reader says the name; a linked label does not tell
            // two controls apart.
            found.append({ child->text(QAccessible::Name), here });
        }
        focusableControls(child, here, found);
    }
}

// Why a name or description is not what a person would read, or empty when
// it reads well: UTF-8 bytes taken as Latin-1 ("sajÃ¡t", "fÅ\u0091"), a
// replacement or control character, an access mark left in ("&Mentés"), or,
// in a control's name made of words, one missing at either end or between
// two ("saját ", " fájlnév"); a label may keep the blanks it is laid out by.
QString unreadable(const QString& text, bool controlName)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // No Hungarian word holds Â, Ã or Å; they lead a UTF-8 letter that
        // was read byte by byte.
        if (c == QChar(0x00C2) || c == QChar(0x00C3) || c == QChar(0x00C5))
            return QStringLiteral("mojibake");
        if (c == QChar::ReplacementCharacter || (c.category() == QChar::Other_Control && c != QLatin1Char('\n')))
            return QStringLiteral("a character that is no letter");
        if (c == QLatin1Char('&') && i + 1 < text.size() && !text.at(i + 1).isSpace())
            return QStringLiteral("an access mark");
    }
    if (controlName && (text != text.trimmed() || text.contains(QLatin1String("  "))))
        return QStringLiteral("a missing word");
    return QString();
}

// Every name and description in the window, shown or not, reads as words.
void checkReadable(QAccessibleInterface* node, const QString& path)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        const QString here = path + QLatin1Char('/') + (child->object() ? child->object()->objectName() : QString());
        for (const QAccessible::Text kind : { QAccessible::Name, QAccessible::Description }) {
            const QString text = child->text(kind);
            const bool controlName = kind == QAccessible::Name && child->state().focusable
                && qobject_cast<QWidget*>(child->object());
            const QString fault = unreadable(text, controlName);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 in \"%2\": %3").arg(fault, text, here)));
        }
        checkReadable(child, here);
        if (QTest::currentTestFailed())
            return;
    }
}

// Fails on a focusable control without a name, or two alike in one window,
// and on any name or description that does not read as words.
void checkNames(QWidget* window)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root);
    checkReadable(root, window->objectName());
    if (QTest::currentTestFailed())
        return;
    QList<Control> found;
    focusableControls(root, window->objectName(), found);
    QHash<QString, QString> seen;
    for (const Control& c : found) {
        QVERIFY2(!c.name.trimmed().isEmpty(), qPrintable(QStringLiteral("no name: ") + c.path));
        QVERIFY2(!seen.contains(c.name), qPrintable(QStringLiteral("\"%1\" twice: %2 and %3")
                                                         .arg(c.name, seen.value(c.name), c.path)));
        seen.insert(c.name, c.path);
    }
}

// Every item of a menu has an access letter, none twice in the menu.
void checkAccessLetters(const QList<QAction*>& actions, const QString& where)
{
    QSet<QChar> letters;
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(where + QStringLiteral(": ") + text));
        const QChar letter = text.at(at + 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(where + QStringLiteral(": ") + text));
        letters.insert(letter);
    }
}

// The widget a key press of the user goes to: an open menu, else the focus.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

// A window the program shows is active before the user types into it.
void waitActive(QWidget& window)
{
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = keyTarget();
    QVERIFY2(target, "nothing takes the keys");
    QTest::keyClick(target, k, modifiers);
}

void typeKeys(const QString& text)
{
    QWidget* target = keyTarget();
    QVERIFY(target);
    QTest::keyClicks(target, text);
}

QString description(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

QAccessible::State stateOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->state();
}

// What the Own diagram should read, from the record as scored.
QString expectedDescription(const ExamRecord& record, ExamSlot slot, const std::array<int, OctantCount>& octants)
{
    QStringList parts;
    for (int o = 0; o < OctantCount; ++o)
        parts << octantText(o).button + QStringLiteral(": ") + QString::number(octants[o]);
    const SlotScores& s = record.scoresOf(slot);
    return parts.join(QStringLiteral(", "))
        + QStringLiteral("; dominancia index: %1, szeretet index: %2").arg(s.dominance).arg(s.love);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void everyWindowNamesItsControlsOnce();
    void pickListsSayTheirNames();
    void menusHaveAccessLetters();
    void diagramsReadTheirScores();
    void questionnaireAnnouncesItemAndAnswer();
    void pinnedMarkerByKeyboard();
    void tooLargeWindowScrolls();
    void examinationWithKeysOnly();
    void passwordChangeByKeys();
};

void TestAccessibility::everyWindowNamesItsControlsOnce()
{
    TestProgram t;
    Program& p = *t.program;
    // Locked, then unlocked with the tool bar.
    p.mainWindow->show();
    checkNames(p.mainWindow.get());
    t.unlock();
    checkNames(p.mainWindow.get());
    // Every other window the program makes, as it is shown; the results
    // window also with the subject's file list open, the password change
    // on each of its pages.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == p.mainWindow.get() || qobject_cast<QMenu*>(window) || !window->objectName().size())
            continue;
        if (window->objectName().startsWith(QLatin1String("qt_")))
            continue;
        window->show();
        QApplication::processEvents();
        checkNames(window);
        if (QTest::currentTestFailed())
            return;
        if (auto* results = qobject_cast<ResultsWindow*>(window)) {
            QTest::keyClick(control<QPushButton>(*results, "BitBtn1"), Qt::Key_Space);
            checkNames(window);
        }
        if (window->objectName() == QLatin1String("PwForm")) {
            QTest::keyClick(control<QPushButton>(*window, "KeszGomb"), Qt::Key_Space);
            checkNames(window);
        }
        window->hide();
    }
}

// Three lists that show the same text are told apart by their names; the
// text is their value, and the entries open and read through the interface.
void TestAccessibility::pickListsSayTheirNames()
{
    TestProgram t;
    writeTestFile(t.paths.file(QStringLiteral("vv.txt")), QByteArray("Kiss\r\nNagy\r\n"));
    PersonalDataDialog& dialog = *t.program->personalData;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString shown = QStringLiteral("válasszon a listából");
    const std::pair<const char*, QString> lists[] = {
        { "ComboBox1", QStringLiteral("Vizsgálatvezető") },
        { "ComboBox2", QStringLiteral("Isk. végzettsége") },
        { "ComboBox3", QStringLiteral("A vizsgálat tárgya") },
    };
    for (const auto& [name, said] : lists) {
        auto* box = control<QComboBox>(dialog, name);
        box->setEditText(shown);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QCOMPARE(list->text(QAccessible::Name), said);
        QCOMPARE(list->text(QAccessible::Value), shown);
        QVERIFY(list->state().editable);
        QCOMPARE(list->indexOfChild(QAccessible::queryAccessibleInterface(box->lineEdit())), 1);
    }
    checkNames(&dialog);

    // Typed text is the value; the name stays.
    auto* examiner = control<QComboBox>(dialog, "ComboBox1");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(examiner);
    examiner->lineEdit()->selectAll();
    typeText(examiner->lineEdit(), QStringLiteral("Tóth"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("Tóth"));
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Vizsgálatvezető"));

    // The screen reader's action opens the entries, read afresh, and closes them.
    QAccessibleActionInterface* actions = list->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(examiner->view()->isVisible());
    QVERIFY(list->state().expanded);
    QAccessibleInterface* entries = list->child(0);
    QVERIFY(entries);
    QCOMPARE(entries->object(), static_cast<QObject*>(examiner->view()));
    QCOMPARE(entries->childCount(), 2);
    QCOMPARE(entries->child(0)->text(QAccessible::Name), QStringLiteral("Kiss"));
    QCOMPARE(entries->child(1)->text(QAccessible::Name), QStringLiteral("Nagy"));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!examiner->view()->isVisible());
    QVERIFY(!list->state().expanded);
    QCOMPARE(examiner->currentText(), QStringLiteral("Tóth"));
}

void TestAccessibility::menusHaveAccessLetters()
{
    TestProgram t;
    t.unlock();
    const QMenuBar* bar = t.program->mainWindow->menuBar();
    checkAccessLetters(bar->actions(), QStringLiteral("main menu bar"));
    for (QAction* top : bar->actions())
        checkAccessLetters(top->menu()->actions(), top->text());
    auto* results = t.program->results.get();
    checkAccessLetters(results->findChild<QMenuBar*>()->actions(), QStringLiteral("results menu bar"));
    checkAccessLetters(control<QMenu>(*results, "Nyomtatas")->actions(), QStringLiteral("Nyomtatás"));
}

void TestAccessibility::diagramsReadTheirScores()
{
    TestProgram t;
    Program& p = *t.program;
    ExamRecord& record = recordOf(p);
    // Own: a pattern of answers; Guest: all "igaz".
    for (int i = 0; i < ItemCount; ++i) {
        record.items[0][i].answer = (i % 3 == 0) ? AnswerTrue : AnswerFalse;
        record.items[1][i].answer = AnswerTrue;
    }
    record.scoreSource = ScoreSourceAuto;
    ResultsWindow& results = *p.results;
    results.show();
    activate(results);
    QWidget* own = control<QWidget>(results, "SajatKordiagram");
    QWidget* guest = control<QWidget>(results, "VendegKordiagram");
    QAccessibleInterface* ownFace = QAccessible::queryAccessibleInterface(own);
    QCOMPARE(ownFace->role(), QAccessible::Chart);
    QCOMPARE(ownFace->text(QAccessible::Name), QStringLiteral("saját kördiagram"));
    std::array<int, OctantCount> ownOctants {};
    std::array<int, OctantCount> guestOctants {};
    for (int o = 0; o < OctantCount; ++o) {
        ownOctants[o] = record.scoresOf(ExamSlot::Own).octantScores[o];
        guestOctants[o] = record.scoresOf(ExamSlot::Guest).octantScores[o];
    }
    QVERIFY(ownOctants != guestOctants);
    QCOMPARE(description(own), expectedDescription(record, ExamSlot::Own, ownOctants));
    QCOMPARE(description(guest), expectedDescription(record, ExamSlot::Guest, guestOctants));
    // The index labels and the description say the same numbers.
    QCOMPARE(control<QLabel>(results, "Label1")->text(), QStringLiteral("D - I.= %1").arg(record.scoresOf(ExamSlot::Own).dominance));
    QCOMPARE(control<QLabel>(results, "Label2")->text(), QStringLiteral("L - I.= %1").arg(record.scoresOf(ExamSlot::Own).love));

    // Typed octant scores: the next rescoring reads them, the Guest diagram
    // then draws no wedges and reads only its indices.
    results.hide();
    const std::array<int, OctantCount> typed { 16, 3, 0, 5, 2, 7, 11, 9 };
    for (int o = 0; o < OctantCount; ++o)
        control<QLineEdit>(*p.manualEntry, qPrintable(QStringLiteral("Edit%1").arg(o + 1)))
            ->setText(QString::number(typed[o]));
    record.scoreSource = ScoreSourceManual;
    results.show();
    activate(results);
    QCOMPARE(description(own), expectedDescription(record, ExamSlot::Own, typed));
    const SlotScores& g = record.scoresOf(ExamSlot::Guest);
    QCOMPARE(description(guest), QStringLiteral("dominancia index: %1, szeretet index: %2").arg(g.dominance).arg(g.love));
}

void TestAccessibility::questionnaireAnnouncesItemAndAnswer()
{
    TestProgram t;
    Program& p = *t.program;
    QuestionnaireWindow& q = *p.questionnaire;
    auto* igen = control<QPushButton>(q, "IgenGomb");
    auto* nem = control<QPushButton>(q, "NemGomb");
    q.show();
    waitActive(q);
    QCOMPARE(QApplication::focusWidget(), igen);
    // The ring is there from the first item on.
    auto* ring = q.findChild<QFocusFrame*>();
    QVERIFY(ring);
    QCOMPARE(ring->widget(), igen);
    QVERIFY(ring->isVisible());

    QCOMPARE(QAccessible::queryAccessibleInterface(igen)->text(QAccessible::Name), QStringLiteral("igaz"));
    QCOMPARE(QAccessible::queryAccessibleInterface(nem)->text(QAccessible::Name), QStringLiteral("nem igaz"));
    const QString first = QStringLiteral("1/128: ") + recordOf(p).items[0][0].text;
    QCOMPARE(description(igen), first);
    QCOMPARE(description(nem), first);
    QVERIFY(stateOf(igen).checkable && !stateOf(igen).checked);
    QVERIFY(stateOf(nem).checkable && !stateOf(nem).checked);

    // "nem igaz" by its key: item 2 is announced on the focused button.
    QTest::keyClick(igen, Qt::Key_Right);
    QCOMPARE(description(igen), QStringLiteral("2/128: ") + recordOf(p).items[0][1].text);
    QCOMPARE(QApplication::focusWidget(), igen);

    // Back to item 1 with the access key: the recorded "nem igaz" is checked.
    // An access key clicks its button a moment later, as a click is shown.
    QTest::keyClick(igen, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(description(nem), first);
    QVERIFY(!stateOf(igen).checked);
    QVERIFY(stateOf(nem).checked);
    // Answered again "igaz": item 2 is unanswered, nothing checked there;
    // back on item 1 the other button is checked now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(!stateOf(igen).checked && !stateOf(nem).checked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(stateOf(igen).checked && !stateOf(nem).checked);
    // The lamps still tell it as before: the picture is the only look.
    QVERIFY(!igen->isCheckable() && !nem->isCheckable());
}

void TestAccessibility::pinnedMarkerByKeyboard()
{
    TestProgram t;
    ResultsWindow& results = *t.program->results;
    results.show();
    waitActive(results);
    results.guestNameField()->setText(QStringLiteral("Kiss Anna"));
    results.guestTopicField()->setText(QStringLiteral("kontroll"));
    auto* shape = control<QWidget>(results, "Shape1");
    QCOMPARE(shape->focusPolicy(), Qt::NoFocus);

    // Tab from the Own side's last field reaches the blue pin, then the
    // pinned marker.
    control<QLineEdit>(results, "Edit5")->setFocus();
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn3"));
    key(Qt::Key_Space);
    QVERIFY(results.marker1().pinned());
    key(Qt::Key_Tab);
    key(Qt::Key_Tab); // the red pin, then the pinned blue marker
    QCOMPARE(QApplication::focusWidget(), shape);
    QCOMPARE(QAccessible::queryAccessibleInterface(shape)->text(QAccessible::Name),
             QStringLiteral("Kiss Anna/kontroll (kék jelölő)"));
    key(Qt::Key_Delete);
    QVERIFY(!results.marker1().pinned());
    QVERIFY(QApplication::focusWidget() != shape);
    QCOMPARE(shape->focusPolicy(), Qt::NoFocus);
    // Space unpins as well.
    QTest::keyClick(control<QPushButton>(results, "BitBtn3"), Qt::Key_Space);
    shape->setFocus();
    key(Qt::Key_Space);
    QVERIFY(!results.marker1().pinned());
}

void TestAccessibility::tooLargeWindowScrolls()
{
    TestProgram t;
    ResultsWindow& results = *t.program->results;
    const QRect available = results.screen()->availableGeometry();
    const QSize client = results.clientArea()->size();
    results.show();
    QApplication::processEvents();
    auto* scroll = results.findChild<QScrollArea*>();
    if (client.width() <= available.width() - 8 && client.height() + 60 <= available.height() - 32) {
        // A screen large enough: the window is as it always was.
        QVERIFY(!scroll);
        return;
    }
    // The offscreen screen (800 × 600) is narrower than the window.
    QVERIFY(scroll);
    QCOMPARE(scroll->widget(), results.clientArea());
    QCOMPARE(results.clientArea()->size(), client);
    QVERIFY(results.frameGeometry().width() <= available.width());
    QVERIFY(results.frameGeometry().height() <= available.height());
    // The Guest half's far edge can be brought into view.
    scroll->ensureWidgetVisible(control<QLabel>(results, "Label4"));
    QVERIFY(scroll->horizontalScrollBar()->value() > 0 || scroll->verticalScrollBar()->value() > 0);
}

void TestAccessibility::examinationWithKeysOnly()
{
    TestProgram t;
    Program& p = *t.program;
    MainWindow& main = *p.mainWindow;
    main.show();
    waitActive(main);
    QCOMPARE(QApplication::focusWidget(), main.passwordField());
    typeKeys(p.state().programPassword());
    QVERIFY(main.unlocked());

    bool pickerShown = false;
    bool questionnaireDone = false;
    QString ownDescription;
    // The personal data: code, name, date by the picker, topic; Enter.
    t.platform.modalScripts.append([&](QDialog& dialog) {
        waitActive(dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("SzemAd"));
        key(Qt::Key_K, Qt::AltModifier);
        typeKeys(QStringLiteral("kb"));
        key(Qt::Key_N, Qt::AltModifier);
        typeKeys(QStringLiteral("Kiss Bela"));
        key(Qt::Key_I, Qt::AltModifier);
        key(Qt::Key_Down, Qt::AltModifier); // the date picker (script below)
        waitActive(dialog); // back from the picker, as the window manager does
        key(Qt::Key_T, Qt::AltModifier);
        typeKeys(QStringLiteral("proba"));
        key(Qt::Key_Return);
    });
    t.platform.modalScripts.append([&](QDialog& picker) {
        waitActive(picker);
        QCOMPARE(picker.objectName(), QStringLiteral("KalendForm"));
        pickerShown = true;
        key(Qt::Key_Home);
        key(Qt::Key_Return);
    });
    key(Qt::Key_F, Qt::AltModifier);
    QVERIFY(QApplication::activePopupWidget());
    key(Qt::Key_V); // "Új vizsgálat"
    QVERIFY(pickerShown);
    const PersonalData& personal = recordOf(p).personal;
    QCOMPARE(personal.code, QStringLiteral("KB"));
    QCOMPARE(personal.name, QStringLiteral("Kiss Bela"));
    QCOMPARE(personal.topic, QStringLiteral("proba"));
    const QDate today = p.datePicker->pickerToday();
    QCOMPARE(personal.examDate, QStringLiteral("%1.%2.01.").arg(today.year()).arg(today.month(), 2, 10, QLatin1Char('0')));

    // The questionnaire: 128 answers, then Tab to "állj!" and Space; the
    // password prompt takes the password and Enter.
    t.platform.modalScripts.append([&](QDialog& q) {
        waitActive(q);
        QCOMPARE(q.objectName(), QStringLiteral("Form1"));
        for (int i = 0; i < ItemCount; ++i)
            key(i % 2 ? Qt::Key_Right : Qt::Key_Left);
        auto* stop = control<QPushButton>(q, "StopGomb");
        for (int i = 0; i < 8 && QApplication::focusWidget() != stop; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stop);
        key(Qt::Key_Space);
        questionnaireDone = !q.isVisible();
    });
    t.platform.modalScripts.append([&](QDialog& prompt) {
        waitActive(prompt);
        typeKeys(p.state().programPassword());
        key(Qt::Key_Return);
        QVERIFY(!prompt.isVisible());
    });
    waitActive(main); // back from the dialog, as the window manager does
    key(Qt::Key_V, Qt::AltModifier);
    key(Qt::Key_F); // "Felvétel"
    QVERIFY(questionnaireDone);
    QCOMPARE(recordOf(p).items[0][0].answer, AnswerTrue);
    QCOMPARE(recordOf(p).items[0][127].answer, AnswerFalse);

    // The results: Tab reaches the Own diagram first; Escape closes.
    t.platform.modalScripts.append([&](QDialog& results) {
        waitActive(results);
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != QLatin1String("SajatKordiagram"); ++i)
            key(Qt::Key_Tab);
        ownDescription = description(QApplication::focusWidget());
        key(Qt::Key_Escape);
        QVERIFY(!results.isVisible());
    });
    waitActive(main); // back from the dialog, as the window manager does
    key(Qt::Key_V, Qt::AltModifier);
    key(Qt::Key_E); // "Eredmények"
    QVERIFY(ownDescription.startsWith(QStringLiteral("AP: ")));

    // The save: the proposed name with Enter.
    t.platform.modalScripts.append([&](QDialog& save) {
        waitActive(save);
        QCOMPARE(save.objectName(), QStringLiteral("CsatMentForm"));
        key(Qt::Key_Return);
    });
    waitActive(main); // back from the dialog, as the window manager does
    key(Qt::Key_F, Qt::AltModifier);
    key(Qt::Key_N); // "Ment"
    QVERIFY(QFile::exists(t.paths.archiveFile(QStringLiteral("KB.orx"))));
    QVERIFY(t.platform.errors.isEmpty());
}

void TestAccessibility::passwordChangeByKeys()
{
    TestProgram t;
    Program& p = *t.program;
    MainWindow& main = *p.mainWindow;
    main.show();
    waitActive(main);
    typeKeys(p.state().programPassword());
    bool closedByEnter = false;
    t.platform.modalScripts.append([&](QDialog& dialog) {
        waitActive(dialog);
        typeKeys(p.state().programPassword());
        key(Qt::Key_Tab);
        typeKeys(QStringLiteral("654321"));
        key(Qt::Key_Tab);
        typeKeys(QStringLiteral("654321"));
        key(Qt::Key_Return); // "kész"
        QVERIFY(control<QWidget>(dialog, "SuccessPage")->isVisible());
        key(Qt::Key_Return); // "rendben" on the page that says so
        closedByEnter = !dialog.isVisible();
    });
    key(Qt::Key_B, Qt::AltModifier);
    key(Qt::Key_J); // "Jelszó"
    QVERIFY(closedByEnter);
    QCOMPARE(p.state().programPassword(), QStringLiteral("654321"));
}

ORMIX_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
