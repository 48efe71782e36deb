/*
 * Lowers a whole text unit by unit with lowerAscii, leaving every other character as it is.
 */
#include "common/ascii.h"

QString asciiLower(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower)
        c = QChar(lowerAscii(c.unicode()));
    return lower;
}
