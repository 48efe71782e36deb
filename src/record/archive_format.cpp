#include "record/archive_format.h"

#include "common/errors.h"
#include "common/file_reader.h"
#include "common/windows1250.h"

#include <QFileInfo>
#include <algorithm>

ArchiveContent parseArchive(const QByteArray& bytes)
{
    // Windows-1250 has one byte per character and leaves CR, LF and the
    // digits as they are: the lines are cut from the bytes, and only the
    // seven texts are decoded.
    ArchiveContent content;
    PersonalData& personal = content.personal;
    QString* const texts[] = { &personal.name,      &personal.birthDate, &personal.examDate, &personal.examiner,
                               &personal.education, &personal.topic,     &content.storedSexLine };
    QByteArrayView answers;
    int index = 0;
    forEachLine(bytes, [&](qsizetype start, qsizetype length) {
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, length);
        if (index < ArchiveLineCount - 1)
            *texts[index] = decode1250(line);
        else
            answers = line;
        return ++index < ArchiveLineCount;
    });

    const qsizetype given = std::min<qsizetype>(answers.size(), ItemCount);
    for (qsizetype n = 0; n < given; ++n) {
        // An unreadable answer counts as "nem igaz"; digits 3..9 stay as typed.
        const std::uint8_t digit = std::uint8_t(answers[n] - '0');
        content.answers[n] = digit <= 9 ? digit : AnswerFalse;
    }
    std::fill(content.answers.begin() + given, content.answers.end(), AnswerNone);
    personal.sex = sexFromLine(content.storedSexLine);
    return content;
}

QByteArray formatArchive(const ArchiveContent& content)
{
    const PersonalData& personal = content.personal;
    const QStringList texts { personal.name,      personal.birthDate, personal.examDate, personal.examiner,
                              personal.education, personal.topic,     sexLine(personal.sex) };
    // A line end inside a text would shift every later line, the answers too,
    // when the file is read back.
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts.at(i).contains(QLatin1Char('\r')) || texts.at(i).contains(QLatin1Char('\n')))
            throw RuntimeError(QStringLiteral("Line break in the text of archive line %1").arg(i + 1));

    QString answers;
    answers.reserve(ItemCount);
    for (const std::uint8_t value : content.answers)
        answers += QString::number(value);
    return joinLines(texts + QStringList { answers });
}

QString archiveCode(const QString& path)
{
#ifdef Q_OS_WIN
    const QString fileName = QFileInfo(path).fileName();
    const QStringView name = fileName;
#else
    // What QFileInfo::fileName gives, without building one per name.
    const QStringView name = QStringView(path).sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
#endif
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.first(dot)).toString();
}

ArchiveContent readArchiveFile(const QString& path)
{
    return parseArchive(readFileBytes(path, FileErrorStyle::InOut));
}

void storeArchiveAnswers(ExamRecord& record, const ArchiveContent& content, ExamSlot slot)
{
    for (int n = 1; n <= ItemCount; ++n)
        record.item(slot, n).answer = content.answers[n - 1];
}

void takeOwnAnswers(const ExamRecord& record, ArchiveContent& content)
{
    for (int n = 1; n <= ItemCount; ++n)
        content.answers[n - 1] = record.item(ExamSlot::Own, n).answer;
}
