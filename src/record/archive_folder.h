#pragma once
// The one reader of archive folders, for the results window and the tools
// alike: the names of a folder's "*.or?" entries (bytes, which need not be
// UTF-8), in alphabetical order with case ignored, and among them the files
// of one subject.
#include "common/ascii.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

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
// One read of a folder: the bytes of the names matching "*.or?", in the
// folder's order, with each entry's d_type (DT_UNKNOWN where not given).
struct ArchiveFolderRead {
    struct Entry {
        qsizetype start;     // in localNames
        quint16 length;      // a name has at most 255 bytes
        unsigned char type;
        bool ascii;
    };
    std::string localNames; // every name's bytes and a NUL
    std::vector<Entry> entries;

    // The entry's name as the system gives it, ended by NUL.
    QByteArrayView name(const Entry& entry) const { return { localNames.data() + entry.start, entry.length }; }

    void append(QByteArrayView localName, unsigned char type, bool ascii)
    {
        entries.push_back({ qsizetype(localNames.size()), quint16(localName.size()), type, ascii });
        localNames.append(localName.data(), size_t(localName.size()));
        localNames += '\0';
    }
};
#endif

#ifdef Q_OS_UNIX
// The entries of a folder whose names match "*.or?", of any kind, from one
// read of the folder, in the order archiveFolderListing sorts them.
class ArchiveFolderEntries {
public:
    qsizetype size() const { return qsizetype(m_order.size()); }
    // The name's bytes as the system gives them, ended by NUL.
    const char* localName(qsizetype i) const { return m_localNames.data() + entry(i).localStart; }
    QByteArrayView localNameView(qsizetype i) const { return { localName(i), entry(i).localLength }; }
    // Decoded; a byte that is not UTF-8 becomes U+FFFD.
    const QString& name(qsizetype i) const { return entry(i).name; }
    // The name moved out, for a caller done with the entry.
    QString takeName(qsizetype i) { return std::move(m_entries[size_t(m_order[size_t(i)])].name); }
    bool isAscii(qsizetype i) const { return entry(i).ascii; }
    // The entry's d_type (DT_UNKNOWN where not given).
    unsigned char type(qsizetype i) const { return entry(i).type; }

private:
    friend ArchiveFolderEntries sortedArchiveEntries(ArchiveFolderRead read);
    struct Entry {
        qsizetype localStart; // in m_localNames
        qsizetype localLength;
        QString name;
        unsigned char type;
        bool ascii;
    };
    const Entry& entry(qsizetype i) const { return m_entries[size_t(m_order[size_t(i)])]; }

    std::string m_localNames;      // every name's bytes and a NUL, in the folder's order
    std::vector<Entry> m_entries;  // in the folder's order
    std::vector<qsizetype> m_order; // the entries' indices, sorted
};
// Reads the open folder descriptor, which it leaves open, into `read`,
// whose earlier content goes but whose room is used again. Throws
// InOutError when the folder cannot be read.
void readArchiveFolder(int folderFd, ArchiveFolderRead& read);
// The read's names decoded and sorted.
ArchiveFolderEntries sortedArchiveEntries(ArchiveFolderRead read);
// Both of the above.
ArchiveFolderEntries archiveFolderEntries(int folderFd);

// Whether an entry's name matches "*.or?" as the program sees it: only a
// name that is not ASCII is decoded for that.
bool isArchiveEntryName(QByteArrayView localName, bool ascii);
// Closes a descriptor when it goes.
struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd();
};
// An open descriptor of the folder, or -1 with errno.
int openArchiveFolder(const QString& folder);
// Settles every entry's kind to regular file (DT_REG) or not (DT_DIR
// stands for any other): regular files and links to them count. A status
// call only where the entry's kind is not told by the read itself; returns
// whether there was one, since only a read can answer that again.
bool settleKinds(int folderFd, ArchiveFolderRead& read);
// The names the program lists of a read whose kinds are settled: the
// regular files whose names it can open by their decoded text.
QStringList listedNames(ArchiveFolderRead read);
#endif

// What a tool makes of one PATH of its command line: the file itself, or
// every "*.or?" entry of a folder in the listing's order. Each is either
// read whole (only a regular file of at most ReadLimit bytes, never waiting
// on a FIFO) and handed to `read`, or named to `skipped` with the reason
// ("File not found", "not a regular file", "dangling link", "link loop",
// "file too large", ...); `shown` is the path as escapedName shows it. A
// folder that cannot be read is skipped as a whole.
struct ArchivePathVisitor {
    std::function<void(const QString& shown, const QByteArray& bytes)> read;
    std::function<void(const QString& shown, const QString& reason)> skipped;
};
void readArchivePath(const QByteArray& localPath, const ArchivePathVisitor& visitor);

// The subject's files among the listing: the names whose part before the
// first '.' equals the code, with A to Z compared case-insensitively.
QStringList subjectFileList(const QStringList& listing, const QString& code);

// That rule for one name, a QStringView or the bytes of an ASCII name
// (QByteArrayView); `wanted` is the subject's code in lower case (asciiLower).
template <typename Name>
bool isSubjectFileName(Name name, QStringView wanted)
{
    const qsizetype dot = name.indexOf('.');
    const Name code = dot < 0 ? name : name.first(dot);
    if (code.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        char16_t c;
        if constexpr (std::is_same_v<Name, QByteArrayView>)
            c = char16_t(uchar(code[i]));
        else
            c = code[i].unicode();
        if (lowerAscii(c) != wanted[i].unicode())
            return false;
    }
    return true;
}
