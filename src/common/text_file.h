#pragma once
// The program's text files: Windows-1250 bytes, lines ending with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

// How a failure is worded, after the kind of file access that failed.
enum class FileErrorStyle {
    InOut,  // whole-file text access: "File not found", "File access denied", "I/O error %d"
    Stream, // list and stream access: "Cannot open file %s", "Cannot create file %s"
};

QString decode1250(const QByteArray& bytes);
QByteArray encode1250(const QString& text);
// True when every character of the text has a place in Windows-1250.
bool fitsWindows1250(const QString& text);

// Splits decoded text into lines: CR LF, a lone LF and a lone CR each end a
// line; a last line without an end still counts; empty text has no lines.
QStringList splitLines(const QString& text);
// Lines joined with CR LF, each line ended (endLast) or the last one bare.
QByteArray joinLines(const QStringList& lines, bool endLast = true);

// Reads a whole file; throws InOutError (InOut) or RuntimeError (Stream).
QByteArray readFileBytes(const QString& path, FileErrorStyle style);
QStringList readLines(const QString& path, FileErrorStyle style);

// How far a write has gone when it returns.
enum class WriteDurability {
    Synced,   // on the disk: survives a power cut
    Unsynced, // in the system's cache: survives the program's death, at a
              // tenth of the cost (for writes made while the subject answers)
};

// Replaces the file's content atomically: a failed write leaves the old file
// whole. Throws "Cannot create file %s" for Stream; for InOut the reason:
// "Disk full", "Invalid file name", "Path not found", "File access denied" or
// the system's own words.
void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style,
                    WriteDurability durability = WriteDurability::Synced);
void writeLines(const QString& path, const QStringList& lines, FileErrorStyle style);

// The path as the user knows it, with the platform's separators.
QString nativePath(const QString& path);
