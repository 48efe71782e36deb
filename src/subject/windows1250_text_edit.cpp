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
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

bool Windows1250TextEdit::accepts(const QString& text) const
{
    QString copy = text;
    int pos = 0;
    return m_validator.validate(copy, pos) != QValidator::Invalid;
}

void Windows1250TextEdit::keyPressEvent(QKeyEvent* event)
{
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
    const QString line = pastedLine(source->text());
    if (!accepts(line))
        return;
    QMimeData plain;
    plain.setText(line);
    QPlainTextEdit::insertFromMimeData(&plain);
}
