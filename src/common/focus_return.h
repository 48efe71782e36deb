#pragma once
// A dialog that closes hands the keyboard back to the control it was opened
// from, in the window that is active again, and a screen reader hears that
// control; without it the focus may stay with the closed dialog's field, so
// that Tab does nothing and no ring shows. Lives as long as the dialog runs.
#include <QPointer>
#include <QWidget>

class FocusReturn {
public:
    // Remembers the control that has the focus now, else `owner`'s window.
    explicit FocusReturn(QWidget* owner = nullptr);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
};

// The first control of `window` that Tab reaches; none if nothing takes the focus.
QWidget* firstTabStop(QWidget* window);
