#pragma once
// Failures travel as exceptions carrying the message the user sees; the
// application object catches them in one place and shows them in a stop box.
#include <QString>
#include <exception>

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "RuntimeError"; }

private:
    QString m_message;
};

// A text that is not an integer.
class ConvertError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// A failing file operation.
class InOutError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// "'%s' is not a valid integer value" for text that is not a whole number.
[[noreturn]] void throwConvertError(const QString& text);

// The one integer conversion of field texts: optional leading blanks, an
// optional sign, then decimal digits (or '$' and hex digits); anything else,
// the empty text and values outside 32 bits throw ConvertError.
int strToInt(const QString& text);

// The text shown in the error box: the message with a full stop added.
QString errorBoxText(const QString& message);
