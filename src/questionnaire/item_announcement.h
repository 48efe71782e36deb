#pragma once
// The questionnaire for a screen reader: each new item is announced on the
// answer buttons ("4/128: Barátságos"), and the lit lamp is said as the
// checked state of its button. What the subject sees does not change.
#include <QPushButton>
#include <QString>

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

// Puts the item on both answer buttons and their lamps into their checked
// state, and tells the screen reader about the focused one.
void announceItem(QWidget* igen, QWidget* nem, const ItemDisplay& display);
