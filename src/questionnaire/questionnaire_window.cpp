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
    : m_state(state)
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

    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("Szamlalo"));
    m_counter->setGeometry(12, 8, 120, 20);

    m_statementFrame = new QFrame(this);
    m_statementFrame->setObjectName(QStringLiteral("Panel1"));
    m_statementFrame->setFrameShape(QFrame::Panel);
    m_statementFrame->setFrameShadow(QFrame::Sunken);
    m_statementFrame->setGeometry(8, 32, 496, 66);
    m_statement = new QLabel(m_statementFrame);
    m_statement->setObjectName(QStringLiteral("Kerdes"));
    m_statement->setTextFormat(Qt::PlainText);
    m_statement->setAlignment(Qt::AlignCenter);
    m_statement->setWordWrap(true);
    QFont bold = m_statement->font();
    bold.setBold(true);
    bold.setPointSize(13);
    m_statement->setFont(bold);
    QPalette navy = m_statement->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_statement->setPalette(navy);
    auto* strip = new QVBoxLayout(m_statementFrame);
    strip->setContentsMargins(8, 4, 8, 4);
    strip->addWidget(m_statement);
    m_voices = std::make_unique<ItemVoices>(this, m_statementFrame->geometry());

    // Enter must not answer or move for the subject; only the arrow keys,
    // the buttons and the access keys do (addButton's buttons ignore it).
    m_trueButton = addButton<AnswerButton>(this, "IgenGomb", QStringLiteral("igaz"), QRect(56, 116, 161, 49));
    m_falseButton = addButton<AnswerButton>(this, "NemGomb", QStringLiteral("nem igaz"), QRect(295, 116, 161, 49));
    m_previousButton = addButton(this, "ElozoGomb", QStringLiteral("&előző"), QRect(40, 212, 121, 33));
    m_stopButton = addButton(this, "StopGomb", QStringLiteral("állj!"), QRect(196, 212, 121, 33));
    m_nextButton = addButton(this, "KovetkezoGomb", QStringLiteral("&következő"), QRect(352, 212, 121, 33));
    // Said as the buttons read; their lamps are said as checked or not.
    setShownChecked(m_trueButton, false);
    setShownChecked(m_falseButton, false);
    nameControl(m_trueButton, QStringLiteral("igaz"));
    nameControl(m_falseButton, QStringLiteral("nem igaz"));
    connectReported(m_trueButton, &QPushButton::clicked, this, &QuestionnaireWindow::onTrueClicked);
    connectReported(m_falseButton, &QPushButton::clicked, this, &QuestionnaireWindow::onFalseClicked);
    connectReported(m_previousButton, &QPushButton::clicked, this, &QuestionnaireWindow::onPreviousClicked);
    connectReported(m_stopButton, &QPushButton::clicked, this, &QuestionnaireWindow::onStopClicked);
    connectReported(m_nextButton, &QPushButton::clicked, this, &QuestionnaireWindow::onNextClicked);
    // Its caption is the examination's topic.
    connectReported(&m_state, &ProgramState::topicChanged, this, &QuestionnaireWindow::setWindowTitle);

    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    buildForm();
}

void QuestionnaireWindow::buildForm()
{
    ExamRecord bank;
    FillItemBank(bank); // also puts the questionnaire at item 1
    m_state.setItems(bank.items);
    m_state.setCurrentItem(bank.currentItem);
}

void QuestionnaireWindow::onActivated()
{
    m_active = true;
    m_state.setCurrentItem(std::clamp<int>(m_state.record().currentItem, 1, ItemCount));
    showItem(m_state.record().currentItem);
    m_leftKeyArmed = true;
    m_rightKeyArmed = true;
}

void QuestionnaireWindow::showItem(int n)
{
    const ItemDisplay display = itemDisplay(m_state.record(), n);
    const LampPicture dark = readLampPicture(m_state.paths(), Lamp::Dark);
    setLamp(m_trueButton, dark);
    setLamp(m_falseButton, dark);
    m_statement->setText(display.text);
    if (display.igenLit)
        setLamp(m_trueButton, readLampPicture(m_state.paths(), Lamp::Lit));
    else if (display.nemLit)
        setLamp(m_falseButton, readLampPicture(m_state.paths(), Lamp::Lit));
    m_nextButton->setEnabled(display.nextEnabled);
    m_previousButton->setEnabled(display.previousEnabled);
    m_stopButton->setEnabled(display.stopEnabled);
    m_counter->setText(display.counter);
    announceItem(m_trueButton, m_falseButton, display);
}

bool QuestionnaireWindow::everyItemAnswered() const
{
    return allAnswered(m_state.record());
}

void QuestionnaireWindow::answerItem(QPushButton* button, std::uint8_t answer)
{
    button->setDown(false);
    const int n = m_state.record().currentItem;
    m_state.recordAnswer(n, answer);
    const bool stopBefore = m_stopButton->isEnabled();
    const int next = itemAfter(n);
    if (next) {
        m_state.setCurrentItem(next);
        showItem(next);
    } else
        m_state.platform().beep(); // item 128 stays, its lamps as they were
    m_stopButton->setEnabled(everyItemAnswered());
    const bool stopNow = m_stopButton->isEnabled() && !stopBefore;
    if (next || stopNow)
        sayItem(stopNow ? stopAvailableNote() : QString());
    m_state.progress().answerRecorded();
}

void QuestionnaireWindow::sayItem(const QString& note)
{
    const int n = m_state.record().currentItem;
    const QString item = spokenItem(itemDisplay(m_state.record(), n));
    m_voices->say(note.isEmpty() ? item : item + QStringLiteral(". ") + note);
}

void QuestionnaireWindow::onTrueClicked()
{
    answerItem(m_trueButton, AnswerTrue);
}

void QuestionnaireWindow::onFalseClicked()
{
    answerItem(m_falseButton, AnswerFalse);
}

void QuestionnaireWindow::onPreviousClicked()
{
    const int previous = itemBefore(m_state.record().currentItem);
    if (previous == 0) {
        m_previousButton->setEnabled(false);
        return;
    }
    m_previousButton->setEnabled(true);
    m_state.setCurrentItem(previous);
    showItem(previous);
    sayItem();
    m_state.progress().stepped();
}

void QuestionnaireWindow::onNextClicked()
{
    const int next = itemAfter(m_state.record().currentItem);
    if (next == 0) {
        m_nextButton->setEnabled(false);
        return;
    }
    m_nextButton->setEnabled(true);
    m_state.setCurrentItem(next);
    showItem(next);
    sayItem();
    m_state.progress().stepped();
}

void QuestionnaireWindow::onStopClicked()
{
    close();
}

void QuestionnaireWindow::onKeyDown(int key)
{
    if (key == Qt::Key_Left && m_leftKeyArmed) {
        onTrueClicked();
        onKeyHeld(key);
    } else if (key == Qt::Key_Right && m_rightKeyArmed) {
        onFalseClicked();
        onKeyHeld(key);
    }
}

void QuestionnaireWindow::onKeyHeld(int key)
{
    const bool left = key == Qt::Key_Left;
    (left ? m_leftKeyArmed : m_rightKeyArmed) = false;
    (left ? m_trueButton : m_falseButton)->setDown(true);
}

void QuestionnaireWindow::onKeyUp(int key)
{
    const bool left = key == Qt::Key_Left;
    (left ? m_trueButton : m_falseButton)->setDown(false);
    (left ? m_leftKeyArmed : m_rightKeyArmed) = true;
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
                    onKeyHeld(key);
                } else if (event->type() == QEvent::KeyPress) {
                    onKeyDown(key);
                } else if (!keyEvent->isAutoRepeat()) {
                    m_releasedKey = key;
                    m_releaseTime = keyEvent->timestamp();
                    onKeyUp(key);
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
        reported([this] { onActivated(); });
    else if (event->type() == QEvent::WindowDeactivate)
        m_active = false;
    return QDialog::event(event);
}

// Showing counts as the first activation, whenever the window system
// reports the activation itself.
void QuestionnaireWindow::showEvent(QShowEvent* event)
{
    if (!m_active)
        reported([this] { onActivated(); });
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

bool QuestionnaireWindow::canClose()
{
    m_state.requests().showPasswordPrompt();
    return m_state.passwordAccepted();
}

void QuestionnaireWindow::onClosed()
{
    emit m_state.questionnaireClosed();
}

void QuestionnaireWindow::done(int result)
{
    bool mayClose = false;
    reported([&] { mayClose = canClose(); });
    if (!mayClose)
        return; // stays open on the same item
    QDialog::done(result);
    reported([this] { onClosed(); });
}
