/*
 * A plain text editor that filters its input through a Windows1250Validator. Typed keys and
 * committed input-method text are swallowed whole if the validator would drop any of their
 * characters. Pasted or dropped text is made one line by pastedLine() and stripped of unfit
 * characters before the base class inserts it.
 */
#include "subject/windows1250_text_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

Windows1250TextEdit::Windows1250TextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

QString Windows1250TextEdit::text() const
{
    QString raw = document()->toRawText();
    // toRawText keeps no-break spaces, but it writes line ends as these two separators.
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

QString Windows1250TextEdit::fitting(const QString& text) const
{
    QString copy = text;
    int pos = 0;
    m_validator.validate(copy, pos);
    return copy;
}

bool Windows1250TextEdit::accepts(const QString& text) const
{
    return fitting(text) == text;
}

void Windows1250TextEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys without text, such as arrows, pass because an empty string fits; fitting() fires the
    // lost handler when a key is refused.
    if (!accepts(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Windows1250TextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!accepts(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void Windows1250TextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // What the file cannot hold is dropped, as it is when typed.
    const QString line = fitting(pastedLine(source->text()));
    QMimeData plain;
    plain.setText(line);
    QPlainTextEdit::insertFromMimeData(&plain);
}
