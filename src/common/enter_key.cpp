/*
 * An application-wide event filter that turns Return or Enter on a focused, enabled push or tool
 * button into a click. Every other key and widget passes on untouched.
 */
#include "common/enter_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

void EnterKey::install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new EnterKey(qApp));
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Only plain Enter counts; any modifier other than the keypad flag lets the key pass.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled())
        return false;
    // Check boxes and radio buttons keep Enter for the window's default.
    const auto* push = qobject_cast<const QPushButton*>(button);
    if (!push && !qobject_cast<const QToolButton*>(button))
        return false;
    // A default button takes Enter itself.
    if (push && (push->isDefault() || push->autoDefault()))
        return false;
    // An auto-repeated press is still swallowed, so a held key clicks once and never reaches the
    // window.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
