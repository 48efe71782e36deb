#pragma once
// The questionnaire for a screen reader: each new item is announced on the
// answer buttons ("4/128: Barátságos"), and the lit lamp is said as the
// checked state of its button. What the subject sees does not change.
#include <QPushButton>
#include <QString>
#include <array>

struct ItemDisplay;

// "igaz" and "nem igaz": push buttons of a class of their own, so that their
// accessibility is the program's (the lamp said as checked), not Qt's.
class AnswerButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

// "4/128: Barátságos": the counter and the statement, as shown.
QString itemAnnouncement(const ItemDisplay& display);

// What a listener hears of an item: the announcement and, over an answered
// item, its answer ("4/128: Barátságos, válasz: igaz").
QString spokenItem(const ItemDisplay& display);

// Said once when all 128 are answered and "állj!" becomes usable.
QString stopAvailableNote();

// Puts the item on both answer buttons and their lamps into their checked
// state (the description changes newer screen readers say).
void announceItem(QWidget* igen, QWidget* nem, const ItemDisplay& display);

// Where a screen reader hears each step of the questionnaire. A screen
// reader says the object that gains the focus, but keeps quiet when the
// focused object is focused again or only changes its name or description.
// So every step moves the screen reader's focus to the other one of two
// places over the statement that carry the words to say; the keyboard focus
// stays on the subject's button, the window draws nothing new, and the keys
// answer as before.
class ItemVoices {
public:
    // Over `area` (the statement) of `window`.
    ItemVoices(QWidget* window, const QRect& area);

    // Says `text` now, when the window is the active one (on showing, the
    // focused button says the item itself).
    void say(const QString& text);

    QWidget* current() const { return m_voices[m_current]; }

private:
    std::array<QWidget*, 2> m_voices {};
    int m_current = 0;
};
