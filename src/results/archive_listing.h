#pragma once
// The archive folder as the program sees it: the names of its archive files,
// and among them the files of one subject.
#include <QString>
#include <QStringList>

// True for a name matching "*.or?": an extension of "or" (either case) and
// one more character.
bool isArchiveName(const QString& name);

// The names (without folder) of the folder's files matching "*.or?", in
// alphabetical order with case ignored. Throws InOutError when the folder
// cannot be read.
QStringList archiveFolderListing(const QString& folder);
// The same names, but a folder that cannot be read lists nothing.
QStringList archiveNamesIn(const QString& folder);

// Only the letters A to Z become lower case; every other character stays, so
// accented letters match only in the same case.
QString asciiLower(const QString& text);

// The subject's files among the listing: the names whose part before the
// first '.' equals the code, with A to Z compared case-insensitively.
QStringList subjectFileList(const QStringList& listing, const QString& code);
