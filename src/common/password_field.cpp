/*
 * Masks the password field and strips the text from Alt or Ctrl key presses before QLineEdit sees
 * them.
 */
#include "common/password_field.h"

#include <QKeyEvent>

PasswordField::PasswordField(QWidget* parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
}

void PasswordField::keyPressEvent(QKeyEvent* event)
{
    // Plain keys, and modified keys that carry no text, reach QLineEdit unchanged.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) || event->text().isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The same key without its text: edit keys work on, a letter types nothing.
    QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                   event->count(), event->device());
    QLineEdit::keyPressEvent(&bare);
    // The original event takes the copy's verdict, so its propagation follows what QLineEdit did.
    event->setAccepted(bare.isAccepted());
}
