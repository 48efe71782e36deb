#pragma once
// The three pick lists of the personal data dialog: plain Windows-1250 files
// in the install folder, one entry per line, offered in file order.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct PickList {
    QString mode;        // listMode: "vv", "isk" or "targy"
    QString fileName;    // in the install folder
    QString editorTitle; // title of the list editor
};

// Examiners, education levels, examination topics.
const std::array<PickList, 3>& pickLists();
// The list of a listMode (compared exactly); nullptr for any other text.
const PickList* pickListForMode(const QString& mode);

// The entries of a list file, read afresh. CR LF, a lone LF and a lone CR
// end a line; every line, an empty one too, is an entry; a last line without
// an end still counts. Throws RuntimeError "Cannot open file %s".
QStringList readPickList(const QString& path);

// The list file as the editor shows it, lines separated by '\n' (a final line
// end kept); nothing when the file does not exist. Throws like readPickList.
std::optional<QString> readPickListText(const QString& path);
// Replaces the file atomically with exactly the editor's text, CR LF between
// lines. Throws RuntimeError "Cannot create file %s".
void writePickListText(const QString& path, const QString& text);
