#pragma once
// The program password lives in line 20 of standard.dat: position 21 holds
// its length as one digit, positions 22 onward its characters.
#include <QString>
#include <QStringList>

constexpr int PasswordLine = 20;     // 1-based line number
constexpr int PasswordLengthPos = 21; // 1-based position of the length digit
constexpr int PasswordLimit = 16;

// The password held by the lines of standard.dat. Fewer than 20 lines or a
// line 20 without a 21st character give the empty password; a 21st character
// that is not a digit throws ConvertError; a line shorter than the length
// gives the characters that are there.
QString passwordFromLines(const QStringList& lines);

// Reads standard.dat (InOutError when it cannot be read) and returns its password.
QString loadPassword(const QString& standardDatPath);

// True when the change may be made: the old password is right, the new one
// is 6 to 9 digits, and the confirmation equals it.
bool passwordChangeValid(const QString& current, const QString& oldText, const QString& newText,
                         const QString& confirmText);

// The lines with the new password stored in line 20; missing lines and a
// short line 20 are filled with blanks first. Characters after the new
// password stay as they were.
QStringList linesWithPassword(QStringList lines, const QString& password);
