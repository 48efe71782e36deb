/*
 * Describes the three pick lists and moves their files between disk and text, in Windows-1250.
 * Entries are read as lines; the editor gets the whole text with '\n' line ends and writes it back
 * with CR LF. The table is a function-local static, so pointers from pickListForMode stay valid.
 */
#include "subject/pick_list.h"

#include "common/file_reader.h"
#include "common/file_writer.h"
#include "common/windows1250.h"

#include <QFileInfo>

const std::array<PickList, 3>& pickLists()
{
    static const std::array<PickList, 3> lists { {
        { QStringLiteral("vv"), QStringLiteral("vv.txt"), QStringLiteral("Vizsgálatvezetők listájának módosítása") },
        { QStringLiteral("isk"), QStringLiteral("isk.txt"), QStringLiteral("Iskolai végzettség listájának módosítása") },
        { QStringLiteral("targy"), QStringLiteral("targy.txt"),
          QStringLiteral("A vizsgálat tárgya listájának módosítása") },
    } };
    return lists;
}

const PickList* pickListForMode(const QString& mode)
{
    for (const PickList& list : pickLists())
        if (list.mode == mode)
            return &list;
    return nullptr;
}

QStringList readPickList(const QString& path)
{
    return readLines(path, FileErrorStyle::Stream);
}

std::optional<QString> readPickListText(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QString text = decode1250(readFileBytes(path, FileErrorStyle::Stream));
    // CR LF goes first so the lone-CR pass cannot double it: "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void writePickListText(const QString& path, const QString& text)
{
    QString crlf = text;
    // Every '\n' becomes CR LF: "a\nb\n" is written as "a\r\nb\r\n".
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    writeFileBytes(path, encode1250(crlf), FileErrorStyle::Stream);
}
