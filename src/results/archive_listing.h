#pragma once
// The archive folder as the program sees it: the names of its archive files,
// and among them the files of one subject.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// True for a name matching "*.or?": an extension of "or" (either case) and
// one more character.
bool isArchiveName(const QString& name);

// The names (without folder) of the folder's files matching "*.or?", in
// alphabetical order with case ignored. Throws InOutError when the folder
// cannot be read.
QStringList archiveFolderListing(const QString& folder);
// Only the checks of archiveFolderListing, without reading the folder:
// throws "Path not found" or "File access denied" as it would.
void requireArchiveFolder(const QString& folder);
// The same names, but a folder that cannot be read lists nothing.
QStringList archiveNamesIn(const QString& folder);

#ifdef Q_OS_UNIX
// One entry of a folder whose name matches "*.or?", of any kind.
struct ArchiveFolderEntry {
    QByteArray localName; // the name's bytes, as the system gives them
    QString name;         // decoded; a byte that is not UTF-8 becomes U+FFFD
    unsigned char type;   // the entry's d_type (DT_UNKNOWN where not given)
};
// The folder's entries matching "*.or?" in one read of the folder, sorted
// as archiveFolderListing sorts. Reads the open folder descriptor, which it
// leaves open. Throws InOutError when the folder cannot be read.
QList<ArchiveFolderEntry> archiveFolderEntries(int folderFd);
// The bytes of a name as readable text: valid UTF-8 as it is, every other
// byte as \xHH.
QString escapedName(const QByteArray& localName);
#endif

// Only the letters A to Z become lower case; every other character stays, so
// accented letters match only in the same case.
QString asciiLower(const QString& text);

// The subject's files among the listing: the names whose part before the
// first '.' equals the code, with A to Z compared case-insensitively.
QStringList subjectFileList(const QStringList& listing, const QString& code);
