/*
 * Filters field text in place for Windows-1250 files and file names: each validate() edits the
 * input and the cursor and returns Acceptable. SubjectCodeValidator strips file-name characters,
 * folds line breaks and upper-cases, then runs FileLineValidator. FileLineValidator strips
 * controls and unfit characters, folds again and ends in Windows1250Validator. Line breaks outlive
 * each drop, so foldPastedLine can still see where a paste ended.
 */
#include "subject/text_validators.h"

#include "common/windows1250.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t');
}

bool fitsWindows1250Char(QChar c)
{
    return fitsWindows1250(QString(c));
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

} // namespace

void Windows1250Validator::tellLost(const QString& input) const
{
    // This judges the input before any drop. The later call from Windows1250Validator::validate
    // then finds nothing to report, so the handler fires at most once per pass.
    if (m_lost && !fitsWindows1250(input))
        m_lost();
}

QValidator::State Windows1250Validator::validate(QString& input, int& pos) const
{
    tellLost(input);
    dropUnfit(input, pos, fitsWindows1250Char);
    return Acceptable;
}

QValidator::State FileLineValidator::validate(QString& input, int& pos) const
{
    tellLost(input);
    // What cannot stand goes first, so that the line breaks of a paste are
    // folded by where they really end it.
    dropUnfit(input, pos, [](QChar c) { return isLineBreak(c) || (fitsFileLine(c) && fitsWindows1250Char(c)); });
    foldPastedLine(input, pos);
    return Windows1250Validator::validate(input, pos);
}

QValidator::State SubjectCodeValidator::validate(QString& input, int& pos) const
{
    dropUnfit(input, pos, [](QChar c) { return isLineBreak(c) || fitsFileName(c); });
    foldPastedLine(input, pos);
    // Only capitals that fit Windows-1250 are swapped in, so the next stage drops nothing added
    // here. That stage's own fold finds no line break and returns at once.
    input = subjectCodeCase(input);
    return FileLineValidator::validate(input, pos);
}

QString pastedLine(const QString& text)
{
    QString line = text;
    int pos = int(line.size());
    foldPastedLine(line, pos);
    return line;
}

void foldPastedLine(QString& text, int& pos)
{
    if (std::none_of(text.cbegin(), text.cend(), isLineBreak))
        return;
    pos = std::clamp(pos, 0, int(text.size()));
    const qsizetype n = text.size();
    QString folded;
    folded.reserve(n);
    int newPos = -1;
    for (qsizetype i = 0; i < n;) {
        // The cursor is mapped where the scan reaches it, or below, where a skipped run contains
        // it; newPos < 0 keeps only the first mapping.
        if (i == pos && newPos < 0)
            newPos = int(folded.size());
        if (!isLineBreak(text.at(i))) {
            folded.append(text.at(i++));
            continue;
        }
        qsizetype end = i;
        while (end < n && isLineBreak(text.at(end)))
            ++end;
        // The blanks beside it belong to it where it ends the text.
        qsizetype from = i;
        while (from > 0 && isBlank(text.at(from - 1)))
            --from;
        qsizetype to = end;
        while (to < n && isBlank(text.at(to)))
            ++to;
        // A run at either end of the text goes together with its blanks, and the blanks already
        // copied are cut back. Example: "ab  \r\n" has from 2 and to 6 = n, so "ab" remains with
        // the cursor at 2.
        if (from == 0 || to == n) {
            folded.truncate(folded.size() - (i - from));
            if (pos > from && pos <= to && newPos < 0)
                newPos = int(folded.size());
            i = to;
        } else {
            // At the paste's end it goes; inside, the run is one blank.
            if (end != pos)
                folded.append(QLatin1Char(' '));
            // Example: "ab\r\ncd" with pos 4, the paste ending after CR LF, adds no blank and maps
            // the cursor to 2, giving "abcd"; with pos 6 it gives "ab cd".
            if (pos > i && pos <= end && newPos < 0)
                newPos = int(folded.size());
            i = end;
        }
    }
    text = folded;
    pos = newPos < 0 ? int(text.size()) : std::min(newPos, int(text.size()));
}

void dropUnfit(QString& text, int& pos, const std::function<bool(QChar)>& fits)
{
    QString kept;
    kept.reserve(text.size());
    int keptPos = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // keptPos counts the kept characters before pos, so dropping the middle character of a
        // three-character text moves pos 2 to 1.
        if (i == pos)
            keptPos = int(kept.size());
        if (fits(text.at(i)))
            kept.append(text.at(i));
    }
    if (pos >= text.size())
        keptPos = int(kept.size());
    text = kept;
    pos = keptPos;
}

QString pastedCode(const QString& text)
{
    QString code;
    code.reserve(text.size());
    bool gap = false;
    for (const QChar c : text) {
        if (isBlank(c) || isLineBreak(c)) {
            // The gap is set only once code holds something, and a trailing gap is never emitted:
            // "  A\r\n B " gives "A B".
            gap = !code.isEmpty();
            continue;
        }
        if (std::exchange(gap, false))
            code.append(QLatin1Char(' '));
        code.append(c);
    }
    return code;
}

QString pastedText(const QString& text)
{
    const auto blank = [](QChar c) { return isBlank(c) || isLineBreak(c); };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

QString insertedSpan(const QString& before, const QString& after, qsizetype& from)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    from = 0;
    while (from < shorter && before.at(from) == after.at(from))
        ++from;
    qsizetype same = 0;
    // The suffix scan stops at shorter - from, so it cannot reuse characters the prefix took:
    // before "aa" and after "aaa" give from 2 and "a".
    while (same < shorter - from && before.at(before.size() - 1 - same) == after.at(after.size() - 1 - same))
        ++same;
    return after.mid(from, after.size() - from - same);
}

QString subjectCodeCase(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper) {
        const QChar capital = c.toUpper();
        if (capital != c && fitsWindows1250(QString(capital)))
            c = capital;
    }
    return upper;
}

bool fitsFileName(QChar c)
{
    return fitsFileLine(c) && !QStringLiteral("\\/:*?\"<>|").contains(c);
}

bool fitsFileLine(QChar c)
{
    return c.category() != QChar::Other_Control;
}
