// The questionnaire for a screen reader: every step gives the screen
// reader's focus to an object that says the item, the keyboard stays.
#include "test_program.h"

#include "drive_widgets.h"
#include "questionnaire/questionnaire_window.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>

namespace {

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target, "nothing takes the keys");
    QTest::keyClick(target, k, modifiers);
}

// The object the questionnaire last gave a screen reader's focus to: it
// says it is focused, though the keyboard focus is elsewhere. Null when
// there is none, or more than one.
QAccessibleInterface* spokenObject(QWidget& window)
{
    QAccessibleInterface* found = nullptr;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        auto* widget = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
        if (!widget || widget->hasFocus() || !child->state().focused)
            continue;
        if (found)
            return nullptr;
        found = child;
    }
    return found;
}

} // namespace

class TestQuestionnaireSpeech : public QObject {
    Q_OBJECT

private slots:
    void everyStepIsSaid();
};

// A screen reader says an object that gains its focus, and nothing when the
// focused one is focused again: every step gives the focus to another
// object, named with what is to be said, and the keys stay where they were.
void TestQuestionnaireSpeech::everyStepIsSaid()
{
    TestProgram t;
    Program& p = *t.program;
    QuestionnaireWindow& q = *p.questionnaire;
    auto* igen = control<QPushButton>(q, "IgenGomb");
    q.show();
    q.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&q));
    const auto item = [&](int n) { return QStringLiteral("%1/128: ").arg(n) + recordOf(p).items[0][n - 1].text; };
    // On showing, the focused button says the item itself.
    QVERIFY(!spokenObject(q));
    QList<QAccessibleInterface*> heard; // after each step
    const auto said = [&] {
        QAccessibleInterface* now = spokenObject(q);
        if (now && (heard.isEmpty() || heard.last() != now))
            heard.append(now);
        return now ? now->text(QAccessible::Name) : QStringLiteral("(nothing)");
    };

    key(Qt::Key_Right);
    QCOMPARE(said(), item(2));
    key(Qt::Key_Right);
    QCOMPARE(said(), item(3));
    key(Qt::Key_Left);
    QCOMPARE(said(), item(4));
    // Two objects in turn, neither a control, neither painted; the keyboard
    // focus and what the subject sees stay.
    QVERIFY(heard[0]->object() != heard[1]->object());
    QCOMPARE(heard[0]->object(), heard[2]->object());
    for (QAccessibleInterface* voice : std::as_const(heard)) {
        auto* widget = qobject_cast<QWidget*>(voice->object());
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        QVERIFY(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    QVERIFY(heard.last()->state().focusable);
    QCOMPARE(QApplication::focusWidget(), igen);
    // The newer readers' events stay: the buttons describe the item.
    QCOMPARE(QAccessible::queryAccessibleInterface(igen)->text(QAccessible::Description), item(4));

    // Back: the item with its answer; forward over an answered one too.
    key(Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(said(), item(3) + QStringLiteral(", válasz: igaz"));
    key(Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(said(), item(2) + QStringLiteral(", válasz: nem igaz"));
    key(Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(said(), item(3) + QStringLiteral(", válasz: igaz"));
    QCOMPARE(heard.size(), 6); // another object at every step

    // Tab: the control that takes the focus is said; the voice lets go.
    key(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != igen);
    QVERIFY(!spokenObject(q));

    // Up to 127, then 128 "igaz": "állj!" is said once it is usable.
    for (int n = 3; n < ItemCount; ++n)
        key(Qt::Key_Left);
    QCOMPARE(said(), item(128));
    key(Qt::Key_Left);
    QVERIFY(control<QPushButton>(q, "StopGomb")->isEnabled());
    QCOMPARE(said(), item(128) + QStringLiteral(", válasz: igaz. Minden tétel megválaszolva, az állj! gomb választható."));
    QAccessibleInterface* last = heard.last();
    // Answered again: a beep, nothing new to say.
    key(Qt::Key_Right);
    QCOMPARE(spokenObject(q), last);

    // A window that is not the active one says nothing.
    q.hide();
    QApplication::processEvents();
    q.onPreviousClicked();
    QCOMPARE(last->text(QAccessible::Name), heard.last()->text(QAccessible::Name));
}

ORMIX_TEST_MAIN(TestQuestionnaireSpeech)
#include "test_questionnaire_speech.moc"
