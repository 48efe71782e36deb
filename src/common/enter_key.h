#pragma once
// Enter on a focused button presses that button, as the desktop does; the
// default button of a window keeps Enter in its other controls (fields,
// lists). A held Enter presses once, as a held answer key answers once.
#include <QObject>

class EnterKey : public QObject {
    Q_OBJECT
public:
    // Once for the whole application.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
