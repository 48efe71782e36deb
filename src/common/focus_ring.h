#pragma once
// The focus shown plainly: a 2-pixel ring in the style's highlight colour
// around whichever control has the keyboard focus, however it got there
// (the questionnaire's first "igaz" too). It lies around the control, not
// on it, takes no mouse, and a screen reader does not see it.
#include <QFocusFrame>

class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    // One ring for the whole application, following the focus from here on.
    static void install();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing();
    void follow(QWidget* now);
};
