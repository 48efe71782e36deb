#include "subject/text_validators.h"

#include "common/windows1250.h"

#include <algorithm>

QValidator::State Windows1250Validator::validate(QString& input, int&) const
{
    return fitsWindows1250(input) ? Acceptable : Invalid;
}

QValidator::State FileLineValidator::validate(QString& input, int& pos) const
{
    foldPastedLine(input, pos);
    for (const QChar c : input)
        if (!fitsFileLine(c))
            return Invalid;
    return Windows1250Validator::validate(input, pos);
}

QValidator::State SubjectCodeValidator::validate(QString& input, int& pos) const
{
    foldPastedLine(input, pos);
    for (const QChar c : input)
        if (!fitsFileName(c))
            return Invalid;
    input = subjectCodeCase(input);
    return FileLineValidator::validate(input, pos);
}

namespace {

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isLineBreak(QChar c)
{
    return isLineEnd(c) || c == QLatin1Char('\t');
}

// Every run of CR, LF and tab one blank.
QString blanksForBreaks(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text.at(i))) {
            folded.append(text.at(i));
            continue;
        }
        folded.append(QLatin1Char(' '));
        while (i + 1 < text.size() && isLineBreak(text.at(i + 1)))
            ++i;
    }
    return folded;
}

} // namespace

QString pastedLine(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isLineEnd(text.at(end - 1)))
        --end;
    return blanksForBreaks(text.left(end));
}

void foldPastedLine(QString& text, int& pos)
{
    if (std::none_of(text.cbegin(), text.cend(), isLineBreak))
        return;
    pos = std::clamp(pos, 0, int(text.size()));
    const QString before = pastedLine(text.left(pos));
    text = before + blanksForBreaks(text.mid(pos));
    pos = int(before.size());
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
