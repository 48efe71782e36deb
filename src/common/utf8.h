#pragma once
// UTF-8 as the program meets it: names that are bytes, and tables written
// for other programs.
#include <QByteArrayView>
#include <QString>
#include <string>

// True when every byte is ASCII: such a name reads the same as Latin-1 as
// it does as UTF-8, and Latin-1 is the quicker of the two.
inline bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

// Writes the character's UTF-8 at `p` (room for 4 bytes) and returns its end.
inline char* putUtf8(char* p, char32_t c)
{
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

// The character's UTF-8 added to the end of `out`.
inline void appendUtf8(std::string& out, char32_t c)
{
    char bytes[4];
    out.append(bytes, size_t(putUtf8(bytes, c) - bytes));
}

// The bytes of a name as readable text: valid UTF-8 as it is, every other
// byte as \xHH.
QString escapedName(QByteArrayView localName);
