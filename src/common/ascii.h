#pragma once
// Case as the program's names compare it: only the letters A to Z have a
// lower case, so accented letters match only in the same case.
#include <QString>

// The one lowering rule, for a UTF-16 unit, a byte or a whole text.
constexpr char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

inline char lowerAsciiLetter(char c)
{
    return char(lowerAscii(char16_t(uchar(c))));
}

QString asciiLower(const QString& text);
