/*
 * Encodes and decodes the two hand-over messages the header lays out: a command line as length,
 * count and sized UTF-8 arguments, and a refusal reason as size and UTF-8. Every number goes
 * through the two big-endian helpers. The parsers take everything received so far and answer
 * Incomplete until a whole message is there, so they can be called again as bytes arrive. Each
 * size is checked against the bytes left before anything is read.
 */
#include "app/hand_over_message.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

void putNumber(QByteArray& out, quint32 n)
{
    char bytes[4];
    qToBigEndian(n, bytes);
    out.append(bytes, 4);
}

quint32 number(const char* p)
{
    return qFromBigEndian<quint32>(p);
}

} // namespace

QByteArray packHandOver(const QStringList& arguments)
{
    QByteArray body;
    putNumber(body, quint32(arguments.size()));
    for (const QString& argument : arguments) {
        const QByteArray utf8 = argument.toUtf8();
        // The limit is tested on the body as it grows, the same bound the parser puts on the
        // length word. An over-long command line gives an empty result, never a shortened one.
        if (body.size() + 4 + utf8.size() > HandOverMessageLimit)
            return {};
        putNumber(body, quint32(utf8.size()));
        body += utf8;
    }
    QByteArray message;
    putNumber(message, quint32(body.size()));
    // Example: one argument "ab" gives a body of 4 + 4 + 2 = 10 bytes, and a message of 14.
    return message + body;
}

HandOverParse parseHandOver(QByteArrayView bytes, QStringList& arguments, qsizetype& used)
{
    if (bytes.size() < 4)
        return HandOverParse::Incomplete;
    // Compared before anything is added to it: a length near 2^32 must not
    // wrap into a small one.
    const quint32 length = number(bytes.data());
    if (length < 4 || length > quint32(HandOverMessageLimit))
        return HandOverParse::Bad;
    if (bytes.size() - 4 < qsizetype(length))
        return HandOverParse::Incomplete;
    const char* p = bytes.data() + 4;
    const char* const end = p + length;
    const quint32 count = number(p);
    p += 4;
    // Every argument takes at least its 4 size bytes.
    if (count > quint32(end - p) / 4)
        return HandOverParse::Bad;
    QStringList read;
    read.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        if (end - p < 4)
            return HandOverParse::Bad;
        const quint32 size = number(p);
        p += 4;
        if (size > quint32(end - p))
            return HandOverParse::Bad;
        // A leading U+FEFF is part of the argument as it was sent, not a mark to skip.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString argument = decoder(QByteArrayView(p, qsizetype(size)));
        if (decoder.hasError())
            return HandOverParse::Bad;
        read.append(std::move(argument));
        p += size;
    }
    // Bytes left over inside the length are refused, not skipped.
    if (p != end)
        return HandOverParse::Bad;
    arguments = std::move(read);
    // The count includes the length word as well as the body.
    used = 4 + qsizetype(length);
    return HandOverParse::Done;
}

QByteArray packReason(const QString& reason)
{
    QByteArray utf8 = reason.toUtf8();
    if (utf8.size() > HandOverReasonLimit) {
        // Cut between characters, never inside one.
        utf8.truncate(HandOverReasonLimit);
        // Trailing continuation bytes (10xxxxxx) go first, then the lead byte they belonged to.
        // With a two-byte character starting at byte 1023, truncation keeps only its lead byte,
        // which the next test removes, leaving 1023 bytes.
        while (!utf8.isEmpty() && (uchar(utf8.back()) & 0xC0) == 0x80)
            utf8.chop(1);
        if (!utf8.isEmpty() && uchar(utf8.back()) >= 0xC0)
            utf8.chop(1);
    }
    QByteArray out;
    putNumber(out, quint32(utf8.size()));
    return out + utf8;
}

HandOverParse parseReason(QByteArrayView bytes, QString& reason)
{
    if (bytes.size() < 4)
        return HandOverParse::Incomplete;
    const quint32 size = number(bytes.data());
    // Tested before waiting for more bytes: a size above the limit is Bad at once, not waited on.
    if (size > quint32(HandOverReasonLimit))
        return HandOverParse::Bad;
    if (bytes.size() - 4 < qsizetype(size))
        return HandOverParse::Incomplete;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    reason = decoder(bytes.sliced(4, qsizetype(size)));
    return decoder.hasError() ? HandOverParse::Bad : HandOverParse::Done;
}
