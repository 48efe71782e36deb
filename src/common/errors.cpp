/*
 * Builds the user-facing error texts: the integer conversion error, the stop-box wording and the
 * shown form of a path.
 */
#include "common/errors.h"

#include <QDir>

void throwConvertError(const QString& text)
{
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

int strToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // A '$' after the sign switches to hex digits of either case; "-$1F" gives -31.
    int base = 10;
    if (i < text.size() && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    }
    if (i >= text.size())
        throwConvertError(text);
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        int d = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d = c.unicode() - '0';
        else if (base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
            d = c.toLower().unicode() - 'a' + 10;
        if (d < 0)
            throwConvertError(text);
        value = value * base + d;
        // Checking after each digit keeps value far from qint64 overflow. 2147483648 is still let
        // through so that "-2147483648" converts, while a positive one fails below.
        if (value > qint64(2147483648LL))
            throwConvertError(text);
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        throwConvertError(text);
    return int(value);
}

QString errorBoxText(const QString& message)
{
    // An empty message stays empty, and one already ending in a full stop gets no second.
    if (!message.isEmpty() && !message.endsWith(QLatin1Char('.')))
        return message + QLatin1Char('.');
    return message;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
