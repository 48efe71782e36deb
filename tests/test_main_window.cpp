// The main window: the unlock check, the command line, the menus and the
// tool bar, a new examination, the documents and the exit questions.
#include "common/file_reader.h"
#include "common/file_writer.h"
#include "test_program.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Whether a user could reach the action: by its shortcut, or enabled in a
// shown, enabled bar, or in a menu that can itself be opened.
bool reachable(const QAction* action)
{
    // A disabled action is unreachable whatever else holds, so this test comes first; otherwise an
    // action with a shortcut but disabled would count as usable.
    if (!action->isEnabled())
        return false;
    // Any shortcut counts on its own, because a key press can trigger the action without any menu
    // or bar being shown.
    if (!action->shortcuts().isEmpty())
        return true;
    // Each place the action is shown in is tried. QMenu is itself a QWidget, so it is tested
    // first: taken as a plain widget, a closed menu is never visible and would count as
    // unreachable even when the menu bar can open it. A menu counts only if its own menu action is
    // reachable, which recurses up through submenus to the bar.
    for (QObject* shownIn : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(shownIn)) {
            if (reachable(menu->menuAction()))
                return true;
        } else if (auto* widget = qobject_cast<QWidget*>(shownIn)) {
            if (widget->isVisible() && widget->isEnabled())
                return true;
        }
    }
    // No shortcut and no usable place gives false. For example, an enabled action whose only home
    // is a hidden tool bar is unreachable.
    return false;
}

// Closes a popup the last event opened; returns its description.
QString closeOpenPopup()
{
    // activePopupWidget is null when the last event opened nothing. The empty string returned then
    // is what the tests compare against QString() to prove that no popup appeared.
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return {};
    // The item texts make a failure readable, for example "popup with 'Copy' 'Paste'".
    QStringList items;
    for (QAction* a : popup->actions())
        items << QStringLiteral("'%1'").arg(a->text());
    // The popup is closed so that it cannot catch the next event the test sends.
    popup->close();
    return QStringLiteral("popup with ") + items.join(QLatin1Char(' '));
}

// Menus are listed in menu bar order. This list serves both the layout comparison and the enabled
// checks.
QList<QMenu*> topMenus(MainWindow& window)
{
    QList<QMenu*> menus;
    for (QAction* action : window.menuBar()->actions())
        menus.append(action->menu());
    return menus;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies rows to the slot of the
// same name without that suffix.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menusAndToolBarAsLaidOut();
    void unlocksAtTheCompletingKeystroke();
    void lockedWindowOffersNothingButThePassword();
    void altAndCtrlKeysTypeNothing();
    void emptyPasswordUnlocksOnChangeToEmpty();
    void commandLinePasswordAtStart_data();
    void commandLinePasswordAtStart();
    void newExaminationResetsOwnOnly();
    void exitQuestions_data();
    void exitQuestions();
    void documentsOpenThroughTheShell();
};

void MainWindowTest::menusAndToolBarAsLaidOut()
{
    TestProgram t;
    MainWindow& w = *t.program->mainWindow;
    QCOMPARE(w.windowTitle(), QStringLiteral("Tesmar ORMIX"));
    // The captions as seen: the access letters are only underlined.
    const auto seen = [](QString caption) { return caption.remove(QLatin1Char('&')); };
    QStringList layout;
    for (QMenu* menu : topMenus(w)) {
        QStringList items;
        for (QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : seen(a->text()));
        // Each menu is flattened to one string, its title, a colon, then items joined by '|', with
        // "-" standing for a separator. A single QCOMPARE then shows the whole layout on failure.
        layout << seen(menu->title()) + QStringLiteral(": ") + items.join(QLatin1Char('|'));
    }
    QCOMPARE(layout, (QStringList {
                         QStringLiteral("Fájl: Új vizsgálat|-|Megnyit|-|Ment|-|Üres űrlap nyomtatása|-|Kilép"),
                         QStringLiteral("Vizsgálat: Személyi adatok|-|Felvétel|-|Kézi adatbevitel|-|Eredmények"),
                         QStringLiteral("Beállítások: Jelszó"),
                         QStringLiteral("Súgó: Névjegy|-|Dr. Zendrik Vera publikációja"),
                     }));
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QStringList tools;
    // Only direct children are taken, so nested buttons are left out; the list keeps the bar's
    // order.
    for (QToolButton* b : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->objectName().startsWith(QLatin1String("qt_")))
            continue; // the bar's own extension button
        // Every tool button has the same fixed size of 80 by 22. Each entry pairs the visible text
        // with its tooltip, as "caption = tip".
        QCOMPARE(b->size(), QSize(80, 22));
        tools << b->text() + QStringLiteral(" = ") + b->toolTip();
    }
    QCOMPARE(tools, (QStringList {
                        QStringLiteral("új vizsgálat = Új Ormix vizsgálatot kezd."),
                        QStringLiteral("megnyit = Megnyit az archívumból egy régebbi vizsgálatot."),
                        QStringLiteral("ment = Elmenti (lemezre írja) az aktuális vizsgálatot."),
                        QStringLiteral("szem. adat = Kitölti a személyi adatokat."),
                        QStringLiteral("felvétel = Megválaszolja a 128 kérdést."),
                        QStringLiteral("eredmények = Megnézi a kiszámolt eredményeket."),
                        QStringLiteral("Doc = WinWord dokumentumot ír."),
                    }));
    QCOMPARE(bar->height(), 30);
}

void MainWindowTest::unlocksAtTheCompletingKeystroke()
{
    TestProgram t;
    MainWindow& w = *t.program->mainWindow;
    w.show();
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto* field = w.passwordField();
    // The lambda checks the whole locked state: menus disabled, bar hidden, field shown. It is
    // reused after each partial input, and it also confirms the fixture password is "123456".
    auto locked = [&] {
        QCOMPARE(t.program->state().programPassword(), QStringLiteral("123456"));
        for (QMenu* menu : topMenus(w))
            QVERIFY(!menu->menuAction()->isEnabled());
        QVERIFY(!bar->isVisible());
        QVERIFY(field->isVisible());
        QVERIFY(!w.unlocked());
    };
    locked();
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // "12345" is one character short, so the window stays locked.
    QTest::keyClicks(field, QStringLiteral("12345"));
    locked();
    // A longer text that begins with the password, pasted in one change.
    field->selectAll();
    // Inserting over the selection replaces the text in a single change. "1234567" begins with the
    // password but is longer, and the window stays locked, so unlocking needs the whole text to
    // match, not a prefix.
    field->insert(QStringLiteral("1234567"));
    locked();
    QTest::keyClick(field, Qt::Key_Backspace); // back to "123456"
    // Backspace leaves exactly "123456", and that change unlocks.
    QVERIFY(w.unlocked());
    QCOMPARE(t.platform.errors, QStringList());
    for (QMenu* menu : topMenus(w))
        QVERIFY(menu->menuAction()->isEnabled());
    QVERIFY(bar->isVisible());
    QVERIFY(w.findChild<QAction*>(QStringLiteral("Megnyit"))->isEnabled());
    QVERIFY(w.findChild<QToolButton*>(QStringLiteral("MegnyitGomb"))->isEnabled());
    QVERIFY(!field->isVisible());
    w.hide();
}

// The lock: no right click, key or shortcut reaches a command; only the
// password field (with its own edit menu) can be used.
void MainWindowTest::lockedWindowOffersNothingButThePassword()
{
    TestProgram t;
    MainWindow& w = *t.program->mainWindow;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList triggered;
    // Every QAction in the window is collected, menu actions included. Requiring more than 20
    // shows that the search found the menus and the tool bar.
    const QList<QAction*> actions = w.findChildren<QAction*>();
    QVERIFY(actions.size() > 20);
    for (QAction* action : actions) {
        // Any trigger is recorded by object name and text. The list must stay empty if the lock
        // holds.
        connect(action, &QAction::triggered, &w,
                [&triggered, action] { triggered << action->objectName() + action->text(); });
        // Opening a menu is no command; its items are what must stay out of reach.
        if (!action->menu())
            QVERIFY2(!reachable(action), qPrintable(action->objectName() + QLatin1Char(' ') + action->text()));
    }

    // The targets are the window and every visible, non-window child except the password field,
    // whose own edit menu is allowed.
    QList<QWidget*> targets { &w };
    for (QWidget* child : w.findChildren<QWidget*>())
        if (child != w.passwordField() && !child->isWindow() && child->isVisible())
            targets << child;
    // Each target gets a mouse and a keyboard context-menu event at (2, 2). An empty
    // closeOpenPopup result means neither opened anything.
    for (QWidget* target : targets) {
        const QPoint at(2, 2);
        QContextMenuEvent byMouse(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QCoreApplication::sendEvent(target, &byMouse);
        QCOMPARE(closeOpenPopup(), QString());
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QCoreApplication::sendEvent(target, &byKey);
        QCOMPARE(closeOpenPopup(), QString());
    }
    // Both a right and a left click at (10, 5), on the first menu title, must open nothing while
    // the menu actions are disabled.
    QTest::mouseClick(w.menuBar(), Qt::RightButton, {}, QPoint(10, 5));
    QCOMPARE(closeOpenPopup(), QString());
    QTest::mouseClick(w.menuBar(), Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(closeOpenPopup(), QString());

    // Access keys, the menu key and Alt alone, at the window and at the field.
    for (QWidget* target : { static_cast<QWidget*>(&w), static_cast<QWidget*>(w.passwordField()) }) {
        // The literal has 13 letters, and iterating the QByteArray does not reach its terminator.
        // Uppercase ASCII letters equal their Qt key codes, so Qt::Key('F') is Qt::Key_F.
        for (const char letter : QByteArray("FVBSMUKJNDEPL"))
            QTest::keyClick(target, Qt::Key(letter), Qt::AltModifier);
        QTest::keyClick(target, Qt::Key_F10);
        QTest::keyClick(target, Qt::Key_Alt);
        // Alt alone does not take the keys to the menu bar either.
        QCOMPARE(w.menuBar()->activeAction(), nullptr);
        // If the bar had taken the keys, Down and Return would open a menu and run its first item.
        QTest::keyClick(target, Qt::Key_Down);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(closeOpenPopup(), QString());
    }
    // No action was triggered, the window is still locked, and no modal dialog was shown.
    QCOMPARE(triggered, QStringList());
    QVERIFY(!w.unlocked());
    QVERIFY(t.platform.modalShown.isEmpty());
    w.hide();
}

// A key pressed with Alt or Ctrl is no text: a letter never goes into the
// field as a hidden '*' that would make the next password typed fail; edit
// keys such as paste still work.
void MainWindowTest::altAndCtrlKeysTypeNothing()
{
    TestProgram t;
    MainWindow& w = *t.program->mainWindow;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLineEdit* field = w.passwordField();
    field->setFocus();
    // Four modifier sets times four keys make 16 clicks, and none of them may add a character.
    const Qt::KeyboardModifiers modifiers[] = { Qt::AltModifier, Qt::ControlModifier,
                                                Qt::AltModifier | Qt::ControlModifier,
                                                Qt::AltModifier | Qt::ShiftModifier };
    for (const Qt::KeyboardModifiers modifier : modifiers)
        for (const Qt::Key key : { Qt::Key_1, Qt::Key_F, Qt::Key_X, Qt::Key_Space })
            QTest::keyClick(field, key, modifier);
    QCOMPARE(field->text(), QString());
    // "123" is typed, and Alt+4 must add nothing. Ctrl+V then pastes "456", making "123456", which
    // unlocks. This proves both that paste works and that no hidden character got in.
    QTest::keyClicks(field, QStringLiteral("123"));
    QTest::keyClick(field, Qt::Key_4, Qt::AltModifier);
    QCOMPARE(field->text(), QStringLiteral("123"));
    QGuiApplication::clipboard()->setText(QStringLiteral("456"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(w.unlocked());
    w.hide();
}

void MainWindowTest::emptyPasswordUnlocksOnChangeToEmpty()
{
    // The program is built unstarted so that the standard data file can be changed before start
    // reads it. Index 19 is the twentieth line.
    auto t = TestProgram::unstarted();
    QStringList lines = readLines(t->paths.standardDat(), FileErrorStyle::InOut);
    lines[19] = QString(20, QLatin1Char('-')) + QStringLiteral("0");
    writeLines(t->paths.standardDat(), lines, FileErrorStyle::InOut);
    t->program->start();
    MainWindow& w = *t->program->mainWindow;
    QVERIFY(!w.unlocked()); // no change has happened yet
    QTest::keyClicks(w.passwordField(), QStringLiteral("x"));
    QVERIFY(!w.unlocked());
    // Backspace changes "x" back to empty, and only this change unlocks. Unlocking happens on a
    // text change, not at start.
    QTest::keyClick(w.passwordField(), Qt::Key_Backspace);
    QVERIFY(w.unlocked());
}

void MainWindowTest::commandLinePasswordAtStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<QString>("fieldText");

    // Each row gives the command line. Where an "_ass=...;" argument carries '=', its value ends
    // up in the field whether or not the window unlocks. Without '=', or with a single parameter,
    // the field stays empty.
    QTest::newRow("right password") << QStringList { "_ass=123456;", fixturePath(QStringLiteral("report/ABC.orx")) }
                                    << true << "123456";
    // The archive cannot be read: the unlock is abandoned.
    QTest::newRow("right password, no archive") << QStringList { "_ass=123456;", "nincs.orx" } << false << "123456";
    QTest::newRow("wrong password") << QStringList { "_ass=111111;", "nincs.orx" } << false << "111111";
    QTest::newRow("_ass without =") << QStringList { "_ass", "nincs.orx" } << false << "";
    QTest::newRow("one parameter") << QStringList { "nincs.orx" } << false << "";
}

void MainWindowTest::commandLinePasswordAtStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, unlocked);
    QFETCH(QString, fieldText);
    // The program starts with the row's arguments. The title stays the same in every row.
    TestProgram t(arguments);
    QCOMPARE(t.program->mainWindow->unlocked(), unlocked);
    QCOMPARE(t.program->mainWindow->passwordField()->text(), fieldText);
    QCOMPARE(t.program->mainWindow->windowTitle(), QStringLiteral("Tesmar ORMIX"));
}

// Own and Guest data are both filled in, then "UjGomb" is pressed. Personal data, Own answers and
// currentItem are reset (to 1), while Guest answers, Guest scores and scoreSource are kept. The
// SzemAd dialog opens once.
void MainWindowTest::newExaminationResetsOwnOnly()
{
    TestProgram t;
    t.unlock();
    ExamRecord& r = recordOf(*t.program);
    r.personal.name = QStringLiteral("Kovács Ödön");
    r.personal.code = QStringLiteral("KO");
    r.item(ExamSlot::Own, 5).answer = AnswerTrue;
    r.item(ExamSlot::Guest, 5).answer = AnswerTrue;
    r.scoresOf(ExamSlot::Guest).dominance = 77;
    r.scoreSource = ScoreSourceManual;
    r.currentItem = 90;
    t.program->mainWindow->findChild<QToolButton*>(QStringLiteral("UjGomb"))->click();
    QCOMPARE(t.platform.modalShown, QStringList { QStringLiteral("SzemAd") });
    QCOMPARE(r.personal.name, QString());
    QCOMPARE(r.personal.code, QString());
    QCOMPARE(r.item(ExamSlot::Own, 5).answer, AnswerNone);
    QCOMPARE(r.item(ExamSlot::Guest, 5).answer, AnswerTrue);
    QCOMPARE(r.scoresOf(ExamSlot::Guest).dominance, 77);
    QCOMPARE(r.scoreSource, ScoreSourceManual);
    QCOMPARE(int(r.currentItem), 1);
}

void MainWindowTest::exitQuestions_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("questionsAsked");

    // The answers are consumed in order by the yes/no questions. In the locked rows the second
    // answer is never used, because only one question is asked.
    QTest::newRow("No: keeps running") << false << QList<bool> { false } << false << 1;
    QTest::newRow("Yes, then No: ends without saving") << false << QList<bool> { true, false } << true << 2;
    // Nothing can have been recorded while locked; the save dialogs would let
    // anyone without the password overwrite files.
    QTest::newRow("locked, No: keeps running") << true << QList<bool> { false, true } << false << 1;
    QTest::newRow("locked, Yes: ends without the save question") << true << QList<bool> { true, true } << true << 1;
}

void MainWindowTest::exitQuestions()
{
    QFETCH(bool, locked);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, closed);
    QFETCH(int, questionsAsked);
    TestProgram t;
    // Only the unlocked rows unlock, which gives the menu path; the locked rows can only use the
    // close box.
    if (!locked)
        t.unlock();
    MainWindow& w = *t.program->mainWindow;
    w.show();
    t.platform.yesNoAnswers = answers;
    // The file snapshot is taken before exit and compared after it, proving nothing was written,
    // even after "Yes, then No".
    const auto before = fileSnapshot(t.root());
    if (locked)
        QVERIFY(w.close() == closed); // the close box; the menus are out of reach
    else
        w.findChild<QAction*>(QStringLiteral("Kilep"))->trigger();
    QCOMPARE(w.isVisible(), !closed);
    QCOMPARE(t.platform.questions.size(), questionsAsked);
    // In every row the first question is the exit question, and the save question can only come
    // second.
    QCOMPARE(t.platform.questions.at(0), QStringLiteral("ORMIX: Ki akar lépni a programból?"));
    if (questionsAsked > 1)
        QCOMPARE(t.platform.questions.at(1), QStringLiteral("ORMIX: El akarja menteni a változásokat?"));
    QVERIFY(t.platform.modalShown.isEmpty());
    QVERIFY(t.platform.saveFileCalls.isEmpty());
    QCOMPARE(fileSnapshot(t.root()), before);
}

void MainWindowTest::documentsOpenThroughTheShell()
{
    TestProgram t;
    t.unlock();
    MainWindow& w = *t.program->mainWindow;
    // The two menu actions and the Doc button each open one file through the shell, in call order.
    // For Doc, the clipboard gets the native path of the code plus ".doc" in the doc folder, for
    // example KOVACS gives KOVACS.doc.
    w.findChild<QAction*>(QStringLiteral("UresUrlap"))->trigger();
    w.findChild<QAction*>(QStringLiteral("Publikacio"))->trigger();
    recordOf(*t.program).personal.code = QStringLiteral("KOVACS");
    w.findChild<QToolButton*>(QStringLiteral("DocGomb"))->click();
    QCOMPARE(t.platform.shellOpened, (QStringList { t.paths.textFile(QStringLiteral("urlap.doc")),
                                                    t.paths.textFile(QStringLiteral("zendrik.doc")),
                                                    t.paths.docFile(QStringLiteral("aktualis.dot")) }));
    QCOMPARE(t.platform.clipboard, nativePath(t.paths.docFile(QStringLiteral("KOVACS.doc"))));

    // Without a code the name is the folder and ".doc"; a second press opens
    // the template again with the same name on the clipboard.
    recordOf(*t.program).personal.code.clear();
    // Each press adds one shell open, so the counts are 4 and then 5. The clipboard holds the doc
    // folder followed by "/.doc" both times.
    for (int press = 1; press <= 2; ++press) {
        w.findChild<QToolButton*>(QStringLiteral("DocGomb"))->click();
        QCOMPARE(t.platform.shellOpened.size(), 3 + press);
        QCOMPARE(t.platform.shellOpened.last(), t.paths.docFile(QStringLiteral("aktualis.dot")));
        QCOMPARE(t.platform.clipboard, nativePath(t.paths.docDir() + QStringLiteral("/.doc")));
    }
}

ORMIX_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
