/*
 * Reads and writes the program password held in the lines of standard.dat. passwordFromLines
 * parses it, and loadPassword reads the file and hands its lines to that parser.
 * passwordChangeValid judges a requested change, and linesWithPassword writes the accepted
 * password back into the lines before they are saved.
 */
#include "app/password_store.h"

#include "common/errors.h"
#include "common/file_reader.h"

QString passwordFromLines(const QStringList& lines)
{
    if (lines.size() < PasswordLine)
        return {};
    const QString& line = lines.at(PasswordLine - 1);
    if (line.size() < PasswordLengthPos)
        return {};
    const QChar digit = line.at(PasswordLengthPos - 1);
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        throwConvertError(QString(digit));
    // A digit of '7' reads the seven characters after the digit. A shorter line yields what
    // remains. One digit means at most 9 characters, so the 16 limit never cuts.
    const int length = digit.unicode() - '0';
    return line.mid(PasswordLengthPos, length).left(PasswordLimit);
}

QString loadPassword(const QString& standardDatPath)
{
    return passwordFromLines(readLines(standardDatPath, FileErrorStyle::InOut));
}

bool passwordChangeValid(const QString& current, const QString& oldText, const QString& newText,
                         const QString& confirmText)
{
    if (oldText != current || confirmText != newText)
        return false;
    if (newText.size() < 6 || newText.size() > 9)
        return false;
    for (const QChar c : newText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QStringList linesWithPassword(QStringList lines, const QString& password)
{
    while (lines.size() < PasswordLine)
        lines.append(QString());
    QString& line = lines[PasswordLine - 1];
    const qsizetype needed = PasswordLengthPos + password.size();
    if (line.size() < needed)
        line = line.leftJustified(needed, QLatin1Char(' '));
    // A 6-character password is stored as the digit '6' followed by its characters.
    line[PasswordLengthPos - 1] = QChar(char16_t(u'0' + password.size()));
    for (qsizetype i = 0; i < password.size(); ++i)
        line[PasswordLengthPos + i] = password.at(i);
    return lines;
}
