/*
 * Turns the bytes of a name into text to show. It tries whole-name ASCII first, then whole-name
 * valid UTF-8, and only then a scan sequence by sequence.
 */
#include "common/utf8.h"

#include <QByteArray>

QString escapedName(QByteArrayView localName)
{
    if (isAscii(localName))
        return QString::fromLatin1(localName);
    const QString decoded = QString::fromUtf8(localName);
    if (decoded.toUtf8() == localName)
        return decoded;
    QString shown;
    qsizetype i = 0;
    while (i < localName.size()) {
        const uchar lead = uchar(localName.at(i));
        // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF give 0 and are escaped at once. For example,
        // "a\xFFb" shows as a\xffb, and a sequence cut short by the end escapes each of its bytes.
        const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length > 0 && i + length <= localName.size()) {
            // Whole, shortest and not a surrogate: it survives a round trip.
            const QByteArrayView sequence = localName.sliced(i, length);
            const QString character = QString::fromUtf8(sequence);
            if (character.toUtf8() == sequence) {
                shown += character;
                i += length;
                continue;
            }
        }
        shown += QStringLiteral("\\x%1").arg(lead, 2, 16, QLatin1Char('0'));
        ++i;
    }
    return shown;
}
