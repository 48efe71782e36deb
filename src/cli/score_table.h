#pragma once
// The research table of archive files: one CSV row per file with the
// personal data, the segment counts, the octant scores, both indices and
// the structural summary of the octant profile.
#include "record/archive_format.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// One field, quoted as RFC 4180 says when it holds a comma, a quote or any
// control character (CR, LF, tab, ...), so strict readers and spreadsheets
// take it whole. NUL, which many readers stop at, becomes U+FFFD. A text
// beginning with =, +, -, @, tab or CR, which a spreadsheet would run as a
// formula, is quoted with an apostrophe before it, so that it shows as text.
QByteArray csvField(const QString& text);
// The same field added to the end of `out`.
void appendCsvField(QByteArray& out, QStringView text);

// The header row, ended by CR LF.
QByteArray scoreTableHeader();

// Scores archive files one after another with the program's own scoring.
class ArchiveScorer {
public:
    ArchiveScorer();
    // The file's row, ended by CR LF: the path as given, the code from the
    // file name, lines 1 to 7 as stored, the counts A, P, B, ..., O, the
    // octant scores AP .. NO, dominance and love, then elevation, x, y,
    // amplitude, displacement and fit (empty when undefined), and the items
    // answered 0 or 1.
    QByteArray row(const QString& path, const ArchiveContent& content);
    // The same row added to the end of `line`.
    void appendRow(QByteArray& line, const QString& path, const ArchiveContent& content);

private:
    ExamRecord m_record; // the item bank's segments, the Own slot scored
};
