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

// How a failure is worded, after the kind of file access that failed.
enum class FileErrorStyle {
    InOut,  // whole-file text access: "File not found", "File access denied", "I/O error %d"
    Stream, // list and stream access: "Cannot open file %s", "Cannot create file %s"
};

// The path as the user knows it, with the platform's separators.
QString nativePath(const QString& path);
