#pragma once
// Case as the program's names compare it: only the letters A to Z have a
// lower case, so accented letters match only in the same case.
#include <QString>

inline char lowerAsciiLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

QString asciiLower(const QString& text);
