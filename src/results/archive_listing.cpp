#include "results/archive_listing.h"

#include "common/errors.h"
#include "record/archive_format.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

bool isArchiveName(const QString& name)
{
    const qsizetype n = name.size();
    return n >= 4 && name.at(n - 4) == QLatin1Char('.')
        && QStringView(name).mid(n - 3, 2).compare(QLatin1String("or"), Qt::CaseInsensitive) == 0;
}

QStringList archiveFolderListing(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw InOutError(QStringLiteral("Path not found"));
    if (!info.isDir() || !info.isReadable())
        throw InOutError(QStringLiteral("File access denied"));
    return archiveNamesIn(folder);
}

QStringList archiveNamesIn(const QString& folder)
{
    // Hidden too: a subject without a code is saved as ".orx", which Unix
    // counts as hidden.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    names.removeIf([](const QString& name) { return !isArchiveName(name); });
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString asciiLower(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lower;
}

QStringList subjectFileList(const QStringList& listing, const QString& code)
{
    const QString wanted = asciiLower(code);
    QStringList files;
    for (const QString& name : listing) {
        if (asciiLower(archiveCode(name)) == wanted)
            files.append(name);
    }
    return files;
}
