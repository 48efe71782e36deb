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

// Replaces the file's content atomically: a failed write leaves the old file
// whole. Throws like readFileBytes, with "Cannot create file %s" for Stream.
void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style);
void writeLines(const QString& path, const QStringList& lines, FileErrorStyle style);

// The path as the user knows it, with the platform's separators.
QString nativePath(const QString& path);
