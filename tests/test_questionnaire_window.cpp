// The questionnaire window driven like the subject and the examiner drive it:
// buttons, arrow keys (also held down), the password prompt, and "Felvétel".
#include "test_program.h"

#include "questionnaire/background_screen.h"
#include "questionnaire/password_prompt.h"
#include "questionnaire/lamp_picture.h"
#include "questionnaire/questionnaire_window.h"
#include "subject/personal_data_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The test's own lamp bitmaps: one colour per half, a magenta background
// pixel at the bottom left.
const QRgb LitNormal = qRgb(0, 255, 0);
const QRgb LitDisabled = qRgb(200, 200, 200);
// Four colours, all different, so one pixel read from a button's icon tells which lamp and which
// half it shows.
const QRgb DarkNormal = qRgb(0, 60, 0);
const QRgb DarkDisabled = qRgb(90, 90, 90);

// Writes a 12 x 6 bitmap to the lamp's file under the test's install paths. Columns 0-5 are the
// normal half and columns 6-11 the disabled half, so each half is 6 x 6. A QVERIFY failure here
// returns only from this helper, but the test is still marked failed.
void writeLamp(const InstallPaths& paths, Lamp lamp, QRgb normal, QRgb disabled)
{
    QImage bitmap(12, 6, QImage::Format_RGB32);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 6; ++y)
            bitmap.setPixel(x, y, x < 6 ? normal : disabled);
    // The background pixel sits in a corner, away from the centre that lampOf reads.
    bitmap.setPixel(0, 5, qRgb(255, 0, 255));
    QVERIFY(bitmap.save(lampFile(paths, lamp), "BMP"));
}

QRgb lampOf(const QPushButton* button, QIcon::Mode mode = QIcon::Normal)
{
    // Renders the icon at the button's icon size in the given mode and reads its middle pixel.
    // That pixel lies inside the half's single colour, not at the transparent corner.
    const QImage image = button->icon().pixmap(button->iconSize(), mode).toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

// Left answers "igaz" (AnswerTrue) and Right "nem igaz" (AnswerFalse), as the rows of
// answeringMovesOnAndBackShowsTheLamp state. CloseRequest::WindowManager asks through close(), the
// same path the title bar's close box takes.
enum class Way { IgenClick, NemClick, LeftKey, RightKey };
enum class CloseRequest { Stop, WindowManager };
enum class PromptAnswer { Right, Wrong, Cancel };

} // namespace
// Registering the enums lets QTest's data columns carry them in a QVariant; the macros sit at
// global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(CloseRequest)
Q_DECLARE_METATYPE(PromptAnswer)

class TestQuestionnaireWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> tp;
    // The program's questionnaire window, owned by the program inside tp; it is valid only between
    // init and cleanup.
    QuestionnaireWindow* form = nullptr;

    Program& program() { return *tp->program; }
    ExamRecord& record() { return recordOf(*tp->program); }
    // Looks up a button by object name. The result is null when there is no such button, and
    // callers use it unchecked.
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(QLatin1String(name)); }
    QString label(const char* name) { return form->findChild<QLabel*>(QLatin1String(name))->text(); }
    // Keys go where a real key would: to the focused child, or to the window itself when nothing
    // in it has focus.
    QWidget* keyTarget() { return form->focusWidget() ? form->focusWidget() : form; }

    // Shows the window as "Felvétel" does and runs `steps` while it is open.
    void whileShown(const std::function<void()>& steps)
    {
        // The script is queued before execModal, so it is already waiting when the window comes
        // up. Scripts are used one per modal, in the order queued, as felvetelChecksNameAndTopic
        // relies on.
        tp->platform.modalScripts.append([steps](QDialog&) { steps(); });
        tp->platform.execModal(*form);
    }
    // The examiner's answer to the next password prompt.
    void queuePrompt(PromptAnswer answer)
    {
        // A wrong answer types a fixed string taken to differ from the program password. Cancel
        // types the right password but presses CancelBtn, so any refusal comes from the button,
        // not from the text.
        const QString typed = answer == PromptAnswer::Wrong ? QStringLiteral("654321") : program().state().programPassword();
        // Captures by value, since the script runs later, when the prompt opens, after this
        // function has returned.
        tp->platform.modalScripts.append([answer, typed](QDialog& prompt) {
            QTest::keyClicks(prompt.findChild<QLineEdit*>(QStringLiteral("Password")), typed);
            const char* name = answer == PromptAnswer::Cancel ? "CancelBtn" : "OKBtn";
            QTest::mouseClick(prompt.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        });
    }
    void answerItems(int from, int to)
    {
        // Odd items get "igaz" and even ones "nem igaz", written straight into the record without
        // going through the window.
        for (int n = from; n <= to; ++n)
            record().item(ExamSlot::Own, n).answer = n % 2 ? AnswerTrue : AnswerFalse;
    }
    void press(Qt::Key key, bool autoRepeat = false)
    {
        // Sent directly to the key target; autoRepeat marks the event as one of a held key's
        // repeats.
        QTest::simulateEvent(keyTarget(), true, key, Qt::NoModifier, QString(), autoRepeat);
    }
    void release(Qt::Key key, bool autoRepeat = false)
    {
        QTest::simulateEvent(keyTarget(), false, key, Qt::NoModifier, QString(), autoRepeat);
    }
    void give(Way way)
    {
        switch (way) {
        case Way::IgenClick: QTest::mouseClick(button("IgenGomb"), Qt::LeftButton); break;
        case Way::NemClick: QTest::mouseClick(button("NemGomb"), Qt::LeftButton); break;
        // A key gives its answer on press. The release is sent so the key is not left down for the
        // next step.
        case Way::LeftKey: press(Qt::Key_Left); release(Qt::Key_Left); break;
        case Way::RightKey: press(Qt::Key_Right); release(Qt::Key_Right); break;
        }
    }

private slots:
    void init()
    {
        // init and cleanup run around every test function and every data row, so each one starts
        // from a fresh program and record.
        tp = std::make_unique<TestProgram>();
        form = tp->program->questionnaire.get();
        // The test's lamp bitmaps are written before any showing, so every lamp the window
        // displays comes from them.
        writeLamp(tp->paths, Lamp::Lit, LitNormal, LitDisabled);
        writeLamp(tp->paths, Lamp::Dark, DarkNormal, DarkDisabled);
    }
    void cleanup()
    {
        // Cleared before the program is destroyed, since the program owns the window.
        form = nullptr;
        tp.reset();
    }

    void firstShowingAfterNewExamination()
    {
        // Twenty answers and a current item of 21, which onNewExamination must discard.
        answerItems(1, 20);
        record().currentItem = 21;
        tp->unlock();
        tp->program->mainWindow->onNewExamination();
        // Set only inside the script, so the check after whileShown fails if the window never ran
        // the steps.
        bool checked = false;
        whileShown([&] {
            QCOMPARE(label("Szamlalo"), QStringLiteral("1/128"));
            QCOMPARE(label("Kerdes"), QStringLiteral("Szókimondó"));
            // Both lamps are dark, and previous, next and stop are all off: a fresh record starts
            // at item 1 with nothing answered. Both answering buttons stay usable.
            QCOMPARE(lampOf(button("IgenGomb")), DarkNormal);
            QCOMPARE(lampOf(button("NemGomb")), DarkNormal);
            QVERIFY(!button("ElozoGomb")->isEnabled());
            QVERIFY(!button("KovetkezoGomb")->isEnabled());
            QVERIFY(!button("StopGomb")->isEnabled());
            QVERIFY(button("IgenGomb")->isEnabled() && button("NemGomb")->isEnabled());
            checked = true;
        });
        QVERIFY(checked);
    }

    void answeringMovesOnAndBackShowsTheLamp_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<int>("answer");
        QTest::newRow("igaz button") << Way::IgenClick << int(AnswerTrue);
        QTest::newRow("nem igaz button") << Way::NemClick << int(AnswerFalse);
        QTest::newRow("Left key") << Way::LeftKey << int(AnswerTrue);
        QTest::newRow("Right key") << Way::RightKey << int(AnswerFalse);
    }
    void answeringMovesOnAndBackShowsTheLamp()
    {
        QFETCH(Way, way);
        QFETCH(int, answer);
        bool checked = false;
        whileShown([&] {
            give(way);
            QCOMPARE(int(record().item(ExamSlot::Own, 1).answer), answer);
            QCOMPARE(int(record().currentItem), 2);
            QCOMPARE(label("Szamlalo"), QStringLiteral("2/128"));
            QCOMPARE(label("Kerdes"), QStringLiteral("Közvetlen,udvarias"));
            QCOMPARE(lampOf(button("IgenGomb")), DarkNormal);
            QCOMPARE(lampOf(button("NemGomb")), DarkNormal);
            QVERIFY(button("ElozoGomb")->isEnabled());
            // Next is offered only on an answered item.
            QVERIFY(!button("KovetkezoGomb")->isEnabled()); // item 2 is not answered

            QTest::mouseClick(button("ElozoGomb"), Qt::LeftButton);
            QCOMPARE(label("Szamlalo"), QStringLiteral("1/128"));
            // Back on item 1, the chosen answer's button shows the lit lamp and the other button
            // the dark one. The lit button's disabled look is the right half of the lit bitmap.
            QCOMPARE(lampOf(button("IgenGomb")), answer == AnswerTrue ? LitNormal : DarkNormal);
            QCOMPARE(lampOf(button("NemGomb")), answer == AnswerFalse ? LitNormal : DarkNormal);
            QCOMPARE(lampOf(button(answer == AnswerTrue ? "IgenGomb" : "NemGomb"), QIcon::Disabled), LitDisabled);
            QVERIFY(button("KovetkezoGomb")->isEnabled());
            QVERIFY(!button("ElozoGomb")->isEnabled());

            QTest::mouseClick(button("KovetkezoGomb"), Qt::LeftButton);
            QCOMPARE(label("Szamlalo"), QStringLiteral("2/128"));
            // Forward to item 2 again, which is still open, so neither next nor stop is usable.
            QVERIFY(!button("KovetkezoGomb")->isEnabled());
            QVERIFY(!button("StopGomb")->isEnabled());
            checked = true;
        });
        QVERIFY(checked);
    }

    void heldKeyGivesOneAnswer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("answer");
        QTest::newRow("Left") << int(Qt::Key_Left) << "IgenGomb" << int(AnswerTrue);
        QTest::newRow("Right") << int(Qt::Key_Right) << "NemGomb" << int(AnswerFalse);
    }
    void heldKeyGivesOneAnswer()
    {
        QFETCH(int, key);
        QFETCH(QString, buttonName);
        QFETCH(int, answer);
        const auto arrow = Qt::Key(key);
        bool checked = false;
        whileShown([&] {
            // The arrow's button is not always the focused one: for Right, NemGomb is pressed
            // while IgenGomb keeps the focus.
            QPushButton* pressed = button(qPrintable(buttonName));
            QPushButton* focused = button("IgenGomb");
            focused->setFocus();
            // Only this first key-down is a fresh press. Everything until the release below
            // belongs to the same hold and must not answer item 2.
            press(arrow);
            // Held down: repeated key-downs, and on X11 a release before each;
            // a pair whose press came late is not marked as a repeat, only
            // both events carry the same time.
            for (int i = 0; i < 5; ++i) {
                release(arrow, true);
                press(arrow, true);
            }
            for (QEvent::Type type : { QEvent::KeyRelease, QEvent::KeyPress }) {
                // Built by hand so it carries a timestamp but no repeat flag; sendEvent delivers
                // it at once.
                QKeyEvent late(type, arrow, Qt::NoModifier);
                late.setTimestamp(4711);
                QApplication::sendEvent(keyTarget(), &late);
            }
            press(arrow, true);
            // One answer for the whole hold: item 1 is answered, item 2 is untouched, and the
            // button is still drawn pressed.
            QCOMPARE(int(record().item(ExamSlot::Own, 1).answer), answer);
            QCOMPARE(int(record().currentItem), 2);
            QCOMPARE(int(record().item(ExamSlot::Own, 2).answer), int(AnswerNone));
            QVERIFY(pressed->isDown());
            QCOMPARE(form->focusWidget(), focused); // the arrows never move the focus

            // A genuine release lifts the button but neither answers nor moves; the next genuine
            // press does both.
            release(arrow);
            QVERIFY(!pressed->isDown());
            QCOMPARE(int(record().currentItem), 2);
            press(arrow);
            release(arrow);
            QCOMPARE(int(record().item(ExamSlot::Own, 2).answer), answer);
            QCOMPARE(int(record().currentItem), 3);
            checked = true;
        });
        QVERIFY(checked);
    }

    // Escape neither answers, moves nor asks for the password (Enter
    // presses the focused button, as everywhere).
    void escapeNeitherAnswersNorCloses()
    {
        bool checked = false;
        whileShown([&] {
            button("IgenGomb")->setFocus();
            QTest::keyClick(keyTarget(), Qt::Key_Escape);
            QTest::keyClick(form, Qt::Key_Escape);
            QCOMPARE(int(record().currentItem), 1);
            QCOMPARE(int(record().item(ExamSlot::Own, 1).answer), int(AnswerNone));
            QVERIFY(form->isVisible());
            // modalShown lists the object names of the modal dialogs shown, so this confirms that
            // no password prompt appeared.
            QVERIFY(!tp->platform.modalShown.contains(QStringLiteral("PasswordDlg")));
            checked = true;
        });
        QVERIFY(checked);
    }

    // No minimise or maximise box; minimised all the same (by the window
    // manager's keys or menu), it comes back in front at once, until the
    // password has closed it.
    void minimisedComesBackAtOnce()
    {
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // A title bar with only the close box, which asks for the password: a
        // title bar without any box leaves the boxes to the window manager.
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);

        QWidget other;
        bool checked = false;
        whileShown([&] {
            // Two rounds show that the window comes back each time, not only once.
            for (int round = 1; round <= 2; ++round) {
                other.show();
                other.activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), &other);
                // The window is minimised while another window is active. The QTRY checks wait for
                // it to restore itself and take the activation back.
                form->setWindowState(form->windowState() | Qt::WindowMinimized);
                QTRY_VERIFY(!form->isMinimized());
                QVERIFY(form->isVisible());
                QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
            }
            queuePrompt(PromptAnswer::Right);
            form->close();
            QVERIFY(!form->isVisible());
            checked = true;
        });
        QVERIFY(checked);
        // The password was asked once: the two restorations asked for nothing.
        QCOMPARE(tp->platform.modalShown.count(QStringLiteral("PasswordDlg")), 1);
        // Closed, it stays as it was left.
        form->setWindowState(Qt::WindowMinimized);
        // Gives time for any restoring to happen; none does once the window is closed.
        QTest::qWait(20);
        QVERIFY(form->isMinimized());
        QVERIFY(!form->isVisible());
    }

    void lastItemBeepsStaysAndEnablesStop()
    {
        // Items 1-127 are answered and the window is at 128, so stop is off only because item 128
        // is open.
        answerItems(1, 127);
        record().currentItem = 128;
        bool checked = false;
        whileShown([&] {
            QCOMPARE(label("Szamlalo"), QStringLiteral("128/128"));
            QCOMPARE(label("Kerdes"), QStringLiteral("Magabiztos"));
            QVERIFY(!button("StopGomb")->isEnabled());
            QVERIFY(!button("KovetkezoGomb")->isEnabled());

            // Answering the last item stores the answer and beeps instead of moving. Stop turns on
            // at once, but the lamps are not redrawn until the item is displayed again.
            give(Way::LeftKey);
            QCOMPARE(tp->platform.beeps, 1);
            QCOMPARE(int(record().currentItem), 128);
            QCOMPARE(int(record().item(ExamSlot::Own, 128).answer), int(AnswerTrue));
            QVERIFY(button("StopGomb")->isEnabled());
            QVERIFY(!button("KovetkezoGomb")->isEnabled());
            QCOMPARE(lampOf(button("IgenGomb")), DarkNormal); // not refreshed until shown again

            QTest::mouseClick(button("NemGomb"), Qt::LeftButton); // a changed mind also only beeps
            QCOMPARE(tp->platform.beeps, 2);
            QCOMPARE(int(record().item(ExamSlot::Own, 128).answer), int(AnswerFalse));

            // From 127, an answer moves to 128 without a beep and redraws it, now with item 128's
            // "nem igaz" lamp lit.
            QTest::mouseClick(button("ElozoGomb"), Qt::LeftButton);
            QCOMPARE(label("Szamlalo"), QStringLiteral("127/128"));
            give(Way::RightKey); // changing an earlier answer keeps "állj!" enabled
            QCOMPARE(int(record().item(ExamSlot::Own, 127).answer), int(AnswerFalse));
            QCOMPARE(label("Szamlalo"), QStringLiteral("128/128"));
            QCOMPARE(lampOf(button("NemGomb")), LitNormal);
            QCOMPARE(lampOf(button("IgenGomb")), DarkNormal);
            QVERIFY(button("StopGomb")->isEnabled());
            QVERIFY(!button("KovetkezoGomb")->isEnabled());
            QCOMPARE(tp->platform.beeps, 2);
            checked = true;
        });
        QVERIFY(checked);
    }

    // Each row gives how closing is asked, the examiner's answer to the prompt, and whether the
    // window closes.
    void closingGoesThroughThePassword_data()
    {
        QTest::addColumn<CloseRequest>("request");
        QTest::addColumn<PromptAnswer>("prompt");
        QTest::addColumn<bool>("closes");
        QTest::newRow("állj!, right password") << CloseRequest::Stop << PromptAnswer::Right << true;
        QTest::newRow("állj!, wrong password") << CloseRequest::Stop << PromptAnswer::Wrong << false;
        QTest::newRow("állj!, mégse") << CloseRequest::Stop << PromptAnswer::Cancel << false;
        QTest::newRow("window manager, right password") << CloseRequest::WindowManager << PromptAnswer::Right << true;
        QTest::newRow("window manager, wrong password") << CloseRequest::WindowManager << PromptAnswer::Wrong << false;
    }
    void closingGoesThroughThePassword()
    {
        QFETCH(CloseRequest, request);
        QFETCH(PromptAnswer, prompt);
        QFETCH(bool, closes);
        // All items are answered, so stop is usable; item 77 is current, and the covering
        // background is up over the whole primary screen.
        answerItems(1, 128);
        record().currentItem = 77;
        program().backgroundScreen->showCovering();
        QCOMPARE(program().backgroundScreen->geometry(), QGuiApplication::primaryScreen()->geometry());
        bool checked = false;
        whileShown([&] {
            // Queued before the request, since the prompt opens inside it.
            queuePrompt(prompt);
            switch (request) {
            case CloseRequest::Stop: QTest::mouseClick(button("StopGomb"), Qt::LeftButton); break;
            case CloseRequest::WindowManager: form->close(); break;
            }
            // Exactly one prompt per request. The window and the background close together or stay
            // together, and the current item and counter are left at 77.
            QCOMPARE(tp->platform.modalShown.count(QStringLiteral("PasswordDlg")), 1);
            QCOMPARE(form->isVisible(), !closes);
            QCOMPARE(program().backgroundScreen->isVisible(), !closes);
            QCOMPARE(int(record().currentItem), 77);
            QCOMPARE(label("Szamlalo"), QStringLiteral("77/128"));
            checked = true;
        });
        QVERIFY(checked);
        // The prompt's script was used, so nothing is left over for a later modal.
        QVERIFY(tp->platform.modalScripts.isEmpty());
    }

    void wholeExaminationByArrowKeysThenShownAgain()
    {
        program().backgroundScreen->showCovering();
        bool finished = false;
        whileShown([&] {
            for (int n = 1; n <= 128; ++n) {
                QCOMPARE(label("Szamlalo"), QString::number(n) + QStringLiteral("/128"));
                QCOMPARE(button("StopGomb")->isEnabled(), false);
                // Left for items not divisible by 3 and Right otherwise, so items 3, 6, 9 and so
                // on get "nem igaz" and the rest "igaz".
                give(n % 3 ? Way::LeftKey : Way::RightKey);
            }
            // The only beep comes from item 128, which cannot move on.
            QCOMPARE(tp->platform.beeps, 1);
            QVERIFY(button("StopGomb")->isEnabled());
            queuePrompt(PromptAnswer::Right);
            QTest::mouseClick(button("StopGomb"), Qt::LeftButton);
            QVERIFY(!form->isVisible());
            finished = true;
        });
        QVERIFY(finished);
        // Closing through the password also hides the covering background.
        QVERIFY(!program().backgroundScreen->isVisible());
        for (int n = 1; n <= 128; ++n)
            QCOMPARE(int(record().item(ExamSlot::Own, n).answer), n % 3 ? int(AnswerTrue) : int(AnswerFalse));

        // Item 128 was answered "igaz" (128 is not a multiple of 3).
        bool checked = false;
        // A second showing opens at the last item, with its stored answer drawn and stop usable.
        whileShown([&] {
            QCOMPARE(label("Szamlalo"), QStringLiteral("128/128"));
            QCOMPARE(lampOf(button("IgenGomb")), LitNormal);
            QCOMPARE(lampOf(button("NemGomb")), DarkNormal);
            QVERIFY(button("StopGomb")->isEnabled());
            checked = true;
        });
        QVERIFY(checked);
    }

    void secondShowingResumesWhereItStopped()
    {
        bool first = false;
        whileShown([&] {
            // Three Right answers: items 1-3 get "nem igaz" and item 4 becomes current.
            for (int i = 0; i < 3; ++i)
                give(Way::RightKey);
            // This press already answers item 4 "igaz" and moves to item 5; the key is never
            // released.
            press(Qt::Key_Left); // still held when the examiner closes the window
            queuePrompt(PromptAnswer::Right);
            form->close();
            QVERIFY(!form->isVisible());
            first = true;
        });
        QVERIFY(first);
        bool second = false;
        whileShown([&] {
            QCOMPARE(label("Szamlalo"), QStringLiteral("5/128"));
            QCOMPARE(int(record().item(ExamSlot::Own, 4).answer), int(AnswerTrue));
            // A fresh press answers item 5 even though the earlier press was never released.
            give(Way::LeftKey); // armed again by the new activation
            QCOMPARE(int(record().item(ExamSlot::Own, 5).answer), int(AnswerTrue));
            QCOMPARE(label("Szamlalo"), QStringLiteral("6/128"));
            second = true;
        });
        QVERIFY(second);
    }

    void lampBitmapsAreReadAtEveryDisplay()
    {
        record().item(ExamSlot::Own, 1).answer = AnswerTrue;
        bool checked = false;
        whileShown([&] {
            QCOMPARE(lampOf(button("IgenGomb")), LitNormal);
            QCOMPARE(lampOf(button("NemGomb"), QIcon::Disabled), DarkDisabled);
            const QRgb red = qRgb(255, 0, 0);
            // Rewrites the lit file while the window is shown. Stepping to item 2 and back
            // redisplays item 1, which must then read the new red bitmap.
            writeLamp(tp->paths, Lamp::Lit, red, LitDisabled);
            QTest::mouseClick(button("KovetkezoGomb"), Qt::LeftButton);
            QTest::mouseClick(button("ElozoGomb"), Qt::LeftButton);
            QCOMPARE(lampOf(button("IgenGomb")), red);

            // Missing and unreadable files: lamps drawn by the program, and
            // the subject goes on.
            QVERIFY(QFile::remove(lampFile(tp->paths, Lamp::Lit)));
            // With the lit file gone and the dark file unreadable, the next redisplay shows the
            // drawn lamps on both buttons, and these differ. Answering still moves on, and no
            // error is reported.
            writeTestFile(lampFile(tp->paths, Lamp::Dark), "BM not a bitmap");
            QTest::mouseClick(button("KovetkezoGomb"), Qt::LeftButton);
            QTest::mouseClick(button("ElozoGomb"), Qt::LeftButton);
            const QImage drawnLit = drawnLamp(Lamp::Lit).normal;
            const QImage drawnDark = drawnLamp(Lamp::Dark).normal;
            QCOMPARE(lampOf(button("IgenGomb")), drawnLit.pixel(drawnLit.width() / 2, drawnLit.height() / 2));
            QCOMPARE(lampOf(button("NemGomb")), drawnDark.pixel(drawnDark.width() / 2, drawnDark.height() / 2));
            QVERIFY(lampOf(button("IgenGomb")) != lampOf(button("NemGomb")));
            give(Way::RightKey);
            QCOMPARE(label("Szamlalo"), QStringLiteral("2/128"));
            QVERIFY(tp->platform.errors.isEmpty());
            checked = true;
        });
        QVERIFY(checked);
    }

    void felvetelChecksNameAndTopic_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("typedTopic"); // typed in the personal data dialog after the warning
        QTest::addColumn<bool>("opens");

        // Both a name and a topic are needed. A missing one brings the warning, then the personal
        // data dialog, and only a topic typed there opens the questionnaire.
        QTest::newRow("nothing given") << "" << "" << "" << false;
        QTest::newRow("name without topic") << "Kovács Anna" << "" << "" << false;
        QTest::newRow("topic without name") << "" << "Önmaga" << "" << false;
        QTest::newRow("topic given after the warning") << "Kovács Anna" << "" << "Önmaga" << true;
    }

    void felvetelChecksNameAndTopic()
    {
        QFETCH(QString, name);
        QFETCH(QString, topic);
        QFETCH(QString, typedTopic);
        QFETCH(bool, opens);

        PersonalData fields;
        fields.name = name;
        fields.topic = topic;
        program().personalData->setFields(fields);
        tp->unlock();
        record().scoreSource = ScoreSourceManual;
        // Scripts in order: the warning, then the personal data dialog where the topic may be
        // typed, then, for opening rows, the questionnaire itself.
        tp->platform.modalScripts.append([](QDialog&) {}); // the warning
        // Captures by reference, since it runs during onQuestionnaire below, while these locals
        // are still alive.
        tp->platform.modalScripts.append([&](QDialog&) {
            if (!typedTopic.isEmpty()) {
                fields.topic = typedTopic;
                program().personalData->setFields(fields);
            }
        });
        if (opens) {
            // Inside the questionnaire the background must be up; the password closes the
            // questionnaire again.
            tp->platform.modalScripts.append([&](QDialog&) {
                QVERIFY(program().backgroundScreen->isVisible());
                queuePrompt(PromptAnswer::Right);
                form->close();
            });
        }
        tp->program->mainWindow->onQuestionnaire();
        // The warning and the personal data dialog each come once, whatever was typed; the
        // questionnaire and its password prompt follow only for the opening row.
        QStringList shown { QStringLiteral("figyelm"), QStringLiteral("SzemAd") };
        if (opens)
            shown << QStringLiteral("Form1") << QStringLiteral("PasswordDlg");
        QCOMPARE(tp->platform.modalShown, shown);
        // Opening switches the record's score source to automatic; a refused opening leaves it
        // manual.
        QCOMPARE(record().scoreSource, opens ? ScoreSourceAuto : ScoreSourceManual);
        QVERIFY(!program().backgroundScreen->isVisible());
    }

    void felvetelShowsTheBackgroundThenTheQuestionnaire()
    {
        PersonalData fields;
        fields.name = QStringLiteral("Kovács Anna");
        fields.topic = QStringLiteral("Önmaga");
        program().personalData->setFields(fields);
        QCOMPARE(program().personalData->nameText(), fields.name);
        tp->unlock();
        // With item 9 current, Felvétel resumes where the record stands rather than starting over.
        record().currentItem = 9;
        bool checked = false;
        tp->platform.modalScripts.append([&](QDialog& shown) {
            // With name and topic given, the first modal is the questionnaire window itself, with
            // no warning before it.
            QCOMPARE(&shown, static_cast<QDialog*>(form));
            QVERIFY(program().backgroundScreen->isVisible());
            QCOMPARE(record().scoreSource, ScoreSourceAuto);
            QCOMPARE(label("Szamlalo"), QStringLiteral("9/128"));
            queuePrompt(PromptAnswer::Right);
            form->close();
            checked = true;
        });
        tp->program->mainWindow->onQuestionnaire();
        QVERIFY(checked);
        QCOMPARE(tp->platform.modalShown, QStringList({ QStringLiteral("Form1"), QStringLiteral("PasswordDlg") }));
        QVERIFY(!program().backgroundScreen->isVisible());
    }
};

ORMIX_TEST_MAIN(TestQuestionnaireWindow)
#include "test_questionnaire_window.moc"
