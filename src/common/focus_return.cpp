/*
 * Remembers the focused control and its window when made, and when destroyed brings that window
 * back and returns the focus to that control, or to the window's first Tab stop if the control is
 * gone, hidden or disabled.
 */
#include "common/focus_return.h"

#include <QApplication>

FocusReturn::FocusReturn(QWidget* owner)
    : m_control(QApplication::focusWidget())
{
    if (m_control)
        m_window = m_control->window();
    else if (owner)
        m_window = owner->window();
}

FocusReturn::~FocusReturn()
{
    // A window closed meanwhile, or one under another dialog still open,
    // is not brought back.
    if (!m_window || !m_window->isVisible())
        return;
    const QWidget* modal = QApplication::activeModalWidget();
    // A modal dialog that is neither this window nor inside it still holds the input, so the focus
    // is left with it.
    if (modal && modal != m_window && !m_window->isAncestorOf(modal))
        return;
    m_window->activateWindow();
    QWidget* control = m_control;
    if (!control || control->window() != m_window || !control->isVisible() || !control->isEnabled())
        control = firstTabStop(m_window);
    if (control)
        control->setFocus(Qt::ActiveWindowFocusReason);
}

QWidget* firstTabStop(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            return w;
    }
    return nullptr;
}
