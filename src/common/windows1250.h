#pragma once
// The program's text: Windows-1250 bytes, lines ending with CR LF.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Windows-1250 decodes byte for byte through one fixed table: every byte is
// one character, CR and LF are themselves and only ASCII bytes give ASCII.
QString decode1250(QByteArrayView bytes);
QByteArray encode1250(const QString& text);
// True when every character of the text has a place in Windows-1250.
bool fitsWindows1250(const QString& text);

// Calls line(start, length) for each line of the text (decoded characters or
// the bytes themselves): CR LF, a lone LF and a lone CR each end a line; a
// last line without an end still counts; empty text has no lines. Stops when
// line returns false.
template <typename Text, typename Line>
void forEachLine(const Text& text, Line&& line)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (!line(start, i - start))
                return;
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        line(start, n - start);
}

// Splits decoded text into lines as forEachLine does.
QStringList splitLines(const QString& text);
// Lines joined with CR LF, each line ended (endLast) or the last one bare.
QByteArray joinLines(const QStringList& lines, bool endLast = true);
