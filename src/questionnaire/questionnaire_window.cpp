#include "questionnaire/questionnaire_window.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/form_controls.h"
#include "common/reported.h"
#include "common/platform.h"
#include "state/program_state.h"
#include "questionnaire/answering.h"
#include "questionnaire/item_announcement.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/lamp_picture.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QIcon lampIcon(const LampPicture& lamp)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(lamp.normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(lamp.disabled), QIcon::Disabled);
    return icon;
}

void setLamp(QPushButton* button, const LampPicture& lamp)
{
    button->setIcon(lampIcon(lamp));
    button->setIconSize(lamp.normal.size());
}

} // namespace

QuestionnaireWindow::QuestionnaireWindow(ProgramState& state)
    : m_program(state)
{
    setObjectName(QStringLiteral("Form1"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Itt lesz a szubj./obj. expozíciós kérdés"));
    // A title bar with the close box only (the close request asks for the
    // password): one without any box would leave the boxes, minimise and
    // maximise among them, to the window manager.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(512, 269);

    Szamlalo = new QLabel(this);
    Szamlalo->setObjectName(QStringLiteral("Szamlalo"));
    Szamlalo->setGeometry(12, 8, 120, 20);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(8, 32, 496, 66);
    Kerdes = new QLabel(Panel1);
    Kerdes->setObjectName(QStringLiteral("Kerdes"));
    Kerdes->setTextFormat(Qt::PlainText);
    Kerdes->setAlignment(Qt::AlignCenter);
    Kerdes->setWordWrap(true);
    QFont bold = Kerdes->font();
    bold.setBold(true);
    bold.setPointSize(13);
    Kerdes->setFont(bold);
    QPalette navy = Kerdes->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Kerdes->setPalette(navy);
    auto* strip = new QVBoxLayout(Panel1);
    strip->setContentsMargins(8, 4, 8, 4);
    strip->addWidget(Kerdes);
    m_voices = std::make_unique<ItemVoices>(this, Panel1->geometry());

    // Enter must not answer or move for the subject; only the arrow keys,
    // the buttons and the access keys do (addButton's buttons ignore it).
    IgenGomb = addButton<AnswerButton>(this, "IgenGomb", QStringLiteral("igaz"), QRect(56, 116, 161, 49));
    NemGomb = addButton<AnswerButton>(this, "NemGomb", QStringLiteral("nem igaz"), QRect(295, 116, 161, 49));
    ElozoGomb = addButton(this, "ElozoGomb", QStringLiteral("&előző"), QRect(40, 212, 121, 33));
    StopGomb = addButton(this, "StopGomb", QStringLiteral("állj!"), QRect(196, 212, 121, 33));
    KovetkezoGomb = addButton(this, "KovetkezoGomb", QStringLiteral("&következő"), QRect(352, 212, 121, 33));
    // Said as the buttons read; their lamps are said as checked or not.
    setShownChecked(IgenGomb, false);
    setShownChecked(NemGomb, false);
    nameControl(IgenGomb, QStringLiteral("igaz"));
    nameControl(NemGomb, QStringLiteral("nem igaz"));
    connectReported(IgenGomb, &QPushButton::clicked, this, &QuestionnaireWindow::IgenGombClick);
    connectReported(NemGomb, &QPushButton::clicked, this, &QuestionnaireWindow::NemGombClick);
    connectReported(ElozoGomb, &QPushButton::clicked, this, &QuestionnaireWindow::ElozoGombClick);
    connectReported(StopGomb, &QPushButton::clicked, this, &QuestionnaireWindow::stopgombClick);
    connectReported(KovetkezoGomb, &QPushButton::clicked, this, &QuestionnaireWindow::KovetkezoGombClick);
    // Its caption is the examination's topic.
    connectReported(&m_program, &ProgramState::topicChanged, this, &QuestionnaireWindow::setWindowTitle);

    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    FormCreate();
}

void QuestionnaireWindow::FormCreate()
{
    ExamRecord bank;
    FillItemBank(bank); // also puts the questionnaire at item 1
    m_program.setItems(bank.items);
    m_program.setCurrentItem(bank.currentItem);
}

void QuestionnaireWindow::FormActivate()
{
    m_active = true;
    m_program.setCurrentItem(std::clamp<int>(m_program.record().currentItem, 1, ItemCount));
    ShowItem(m_program.record().currentItem);
    leftKeyArmed = true;
    rightKeyArmed = true;
}

void QuestionnaireWindow::ShowItem(int n)
{
    const ItemDisplay display = itemDisplay(m_program.record(), n);
    const LampPicture dark = readLampPicture(m_program.paths(), Lamp::Dark);
    setLamp(IgenGomb, dark);
    setLamp(NemGomb, dark);
    Kerdes->setText(display.text);
    if (display.igenLit)
        setLamp(IgenGomb, readLampPicture(m_program.paths(), Lamp::Lit));
    else if (display.nemLit)
        setLamp(NemGomb, readLampPicture(m_program.paths(), Lamp::Lit));
    KovetkezoGomb->setEnabled(display.nextEnabled);
    ElozoGomb->setEnabled(display.previousEnabled);
    StopGomb->setEnabled(display.stopEnabled);
    Szamlalo->setText(display.counter);
    announceItem(IgenGomb, NemGomb, display);
}

bool QuestionnaireWindow::AllAnswered() const
{
    return allAnswered(m_program.record());
}

void QuestionnaireWindow::answerItem(QPushButton* button, std::uint8_t answer)
{
    button->setDown(false);
    const int n = m_program.record().currentItem;
    m_program.recordAnswer(n, answer);
    const bool stopBefore = StopGomb->isEnabled();
    const int next = itemAfter(n);
    if (next) {
        m_program.setCurrentItem(next);
        ShowItem(next);
    } else
        m_program.platform().beep(); // item 128 stays, its lamps as they were
    StopGomb->setEnabled(AllAnswered());
    const bool stopNow = StopGomb->isEnabled() && !stopBefore;
    if (next || stopNow)
        sayItem(stopNow ? stopAvailableNote() : QString());
    m_program.progress().answerRecorded();
}

void QuestionnaireWindow::sayItem(const QString& note)
{
    const int n = m_program.record().currentItem;
    const QString item = spokenItem(itemDisplay(m_program.record(), n));
    m_voices->say(note.isEmpty() ? item : item + QStringLiteral(". ") + note);
}

void QuestionnaireWindow::IgenGombClick()
{
    answerItem(IgenGomb, AnswerTrue);
}

void QuestionnaireWindow::NemGombClick()
{
    answerItem(NemGomb, AnswerFalse);
}

void QuestionnaireWindow::ElozoGombClick()
{
    const int previous = itemBefore(m_program.record().currentItem);
    if (previous == 0) {
        ElozoGomb->setEnabled(false);
        return;
    }
    ElozoGomb->setEnabled(true);
    m_program.setCurrentItem(previous);
    ShowItem(previous);
    sayItem();
    m_program.progress().stepped();
}

void QuestionnaireWindow::KovetkezoGombClick()
{
    const int next = itemAfter(m_program.record().currentItem);
    if (next == 0) {
        KovetkezoGomb->setEnabled(false);
        return;
    }
    KovetkezoGomb->setEnabled(true);
    m_program.setCurrentItem(next);
    ShowItem(next);
    sayItem();
    m_program.progress().stepped();
}

void QuestionnaireWindow::stopgombClick()
{
    close();
}

void QuestionnaireWindow::FormKeyDown(int key)
{
    if (key == Qt::Key_Left && leftKeyArmed) {
        IgenGombClick();
        FormKeyHeld(key);
    } else if (key == Qt::Key_Right && rightKeyArmed) {
        NemGombClick();
        FormKeyHeld(key);
    }
}

void QuestionnaireWindow::FormKeyHeld(int key)
{
    const bool left = key == Qt::Key_Left;
    (left ? leftKeyArmed : rightKeyArmed) = false;
    (left ? IgenGomb : NemGomb)->setDown(true);
}

void QuestionnaireWindow::FormKeyUp(int key)
{
    const bool left = key == Qt::Key_Left;
    (left ? IgenGomb : NemGomb)->setDown(false);
    (left ? leftKeyArmed : rightKeyArmed) = true;
}

bool QuestionnaireWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        // Escape has no handler: only "állj!" and a close request end the
        // answering, both through the password.
        if (key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // X11 reports a held key as pairs of release and press. Qt marks
            // most pairs as repeats, but not one whose press comes late; both
            // events of a pair carry the same time, so such a press only
            // takes back its release.
            const bool heldOn = !keyEvent->isAutoRepeat() && keyEvent->timestamp() != 0
                && key == m_releasedKey && keyEvent->timestamp() == m_releaseTime;
            reported([&] {
                if (event->type() == QEvent::KeyPress && heldOn) {
                    FormKeyHeld(key);
                } else if (event->type() == QEvent::KeyPress) {
                    FormKeyDown(key);
                } else if (!keyEvent->isAutoRepeat()) {
                    m_releasedKey = key;
                    m_releaseTime = keyEvent->timestamp();
                    FormKeyUp(key);
                }
            });
            // The arrows never move the focus between the buttons.
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool QuestionnaireWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_active)
        reported([this] { FormActivate(); });
    else if (event->type() == QEvent::WindowDeactivate)
        m_active = false;
    return QDialog::event(event);
}

// Showing counts as the first activation, whenever the window system
// reports the activation itself.
void QuestionnaireWindow::showEvent(QShowEvent* event)
{
    if (!m_active)
        reported([this] { FormActivate(); });
    QDialog::showEvent(event);
}

void QuestionnaireWindow::hideEvent(QHideEvent* event)
{
    m_active = false;
    QDialog::hideEvent(event);
}

void QuestionnaireWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Minimised, the window would leave the main window blocked behind an
    // invisible modal window: it comes back once the minimising is done.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible())
        QTimer::singleShot(0, this, [this] { reported([this] { comeBack(); }); });
}

void QuestionnaireWindow::comeBack()
{
    if (!isVisible() || !isMinimized())
        return; // closed by the password meanwhile, or back already
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool QuestionnaireWindow::FormCloseQuery()
{
    m_program.requests().showPasswordPrompt();
    return m_program.passwordAccepted();
}

void QuestionnaireWindow::FormClose()
{
    emit m_program.questionnaireClosed();
}

void QuestionnaireWindow::done(int result)
{
    bool mayClose = false;
    reported([&] { mayClose = FormCloseQuery(); });
    if (!mayClose)
        return; // stays open on the same item
    QDialog::done(result);
    reported([this] { FormClose(); });
}
