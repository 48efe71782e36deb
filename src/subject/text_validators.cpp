#include "subject/text_validators.h"

#include "common/text_file.h"

QValidator::State Windows1250Validator::validate(QString& input, int&) const
{
    return fitsWindows1250(input) ? Acceptable : Invalid;
}

QValidator::State FileLineValidator::validate(QString& input, int& pos) const
{
    for (const QChar c : input)
        if (!fitsFileLine(c))
            return Invalid;
    return Windows1250Validator::validate(input, pos);
}

QValidator::State SubjectCodeValidator::validate(QString& input, int& pos) const
{
    for (const QChar c : input)
        if (!fitsFileName(c))
            return Invalid;
    input = subjectCodeCase(input);
    return FileLineValidator::validate(input, pos);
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
