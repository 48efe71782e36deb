#pragma once
// A multi-line text area for a Windows-1250 file, one entry a line: typing
// and input methods refuse text with characters the file cannot hold. A
// paste or a drop goes into the line at the cursor, as pastedLine() makes
// it one line, without the characters the file cannot hold.
#include "subject/text_validators.h"

#include <QPlainTextEdit>

class Windows1250TextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Windows1250TextEdit(QWidget* parent = nullptr);

    // The text with '\n' between lines; unlike toPlainText, no-break spaces stay.
    QString text() const;
    // Called when what is typed or pasted loses characters (a beep).
    void setLostHandler(std::function<void()> lost) { m_validator.setLostHandler(std::move(lost)); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The text without the characters the file cannot hold.
    QString fitting(const QString& text) const;
    bool accepts(const QString& text) const;

    Windows1250Validator m_validator;
};
