/*
 * Reads a table of outside measures keyed by subject code, joins it to the scored archive files
 * and writes the measure summary CSV. parseMeasureTable decodes the bytes, guesses the separator,
 * splits the records and checks the header and rows, returning either the table or the first error
 * text. joinMeasures matches files to rows by lower-cased code, averages each subject's octant
 * scores and lists everything it drops in leftOut. measureTable writes the summaries it is given,
 * using the group table's columns.
 */
#include "cli/measure_table.h"

#include "cli/group_table.h"
#include "cli/score_table.h"
#include "common/ascii.h"
#include "common/windows1250.h"

#include <QHash>
#include <QStringDecoder>
#include <cmath>
#include <map>

namespace {

QString decodedText(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // A UTF-8 byte order mark is skipped; if the rest is not valid UTF-8, the whole text is
    // decoded as Windows-1250 instead.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(view);
    return utf8.hasError() ? decode1250(view) : text;
}

// The records of the CSV text, each a list of fields.
std::vector<QStringList> csvRecords(const QString& text, QChar separator)
{
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool any = false; // something on the current line
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, separators and line breaks stay in the field, and a doubled quote gives
        // one quote, so "a""b" reads as a"b.
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        // A quote sets any, so a line holding only "" still gives a record with one empty field.
        if (c == u'"') {
            quoted = any = true;
        } else if (c == separator) {
            record.append(field);
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            if (any || !field.isEmpty()) {
                record.append(field);
                records.push_back(record);
            }
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last record needs no line break after it.
    if (any || !field.isEmpty()) {
        record.append(field);
        records.push_back(record);
    }
    return records;
}

std::optional<double> cellNumber(QString cell, bool decimalComma)
{
    cell = cell.trimmed();
    // With semicolon separators the comma is the decimal sign: "1,5" reads as 1.5.
    if (decimalComma)
        cell.replace(u',', u'.');
    bool ok = false;
    const double value = cell.toDouble(&ok);
    // Text that does not parse, infinity and NaN all count as no number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::variant<MeasureTable, QString> parseMeasureTable(const QByteArray& bytes)
{
    const QString text = decodedText(bytes);
    // The separator is guessed from the first line only: semicolons with no comma there mean a
    // semicolon table, anything else a comma table.
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    const bool semicolons = firstLine.contains(u';') && !firstLine.contains(u',');
    const std::vector<QStringList> records = csvRecords(text, semicolons ? u';' : u',');
    if (records.empty())
        return QStringLiteral("the table is empty");
    const QStringList& header = records.front();
    // Without a column named code (in any letter case), the first column holds the codes.
    qsizetype codeColumn = 0;
    for (qsizetype c = 0; c < header.size(); ++c) {
        if (header[c].trimmed().compare(QLatin1String("code"), Qt::CaseInsensitive) == 0) {
            codeColumn = c;
            break;
        }
    }
    MeasureTable table;
    std::vector<qsizetype> columns;
    for (qsizetype c = 0; c < header.size(); ++c) {
        if (c == codeColumn)
            continue;
        table.names.append(header[c].trimmed());
        columns.push_back(c);
    }
    if (columns.empty())
        return QStringLiteral("no measure: the table has a code column only");
    // Names are checked case-sensitively for emptiness and repeats; the first offending name ends
    // the parse.
    for (const QString& name : table.names) {
        if (name.isEmpty())
            return QStringLiteral("a measure column has no name");
        if (table.names.count(name) > 1)
            return QStringLiteral("the measure \"%1\" is given twice").arg(name);
    }
    QHash<QString, int> lines; // code in lower case -> its line
    for (std::size_t r = 1; r < records.size(); ++r) {
        const QStringList& record = records[r];
        const int line = int(r) + 1;
        if (record.size() != header.size())
            return QStringLiteral("line %1 has %2 fields, the header %3").arg(line).arg(record.size()).arg(header.size());
        const QString code = record[codeColumn].trimmed();
        if (code.isEmpty())
            return QStringLiteral("line %1 has no code").arg(line);
        // Codes are compared in ASCII lower case: "A7" and "a7" are the same subject, and the
        // second one is refused as a repeat.
        const QString key = asciiLower(code);
        if (lines.contains(key))
            return QStringLiteral("the code %1 is on lines %2 and %3").arg(code).arg(lines[key]).arg(line);
        lines.insert(key, line);
        std::vector<std::optional<double>> values;
        for (std::size_t m = 0; m < columns.size(); ++m) {
            const QString& cell = record[columns[m]];
            // An empty cell is kept here as no value; joinMeasures later leaves out the subjects
            // whose row has one.
            if (cell.trimmed().isEmpty()) {
                values.emplace_back();
                continue;
            }
            const std::optional<double> value = cellNumber(cell, semicolons);
            if (!value)
                return QStringLiteral("line %1, %2: \"%3\" is no number").arg(line).arg(table.names[qsizetype(m)], cell);
            values.push_back(value);
        }
        table.codes.append(code);
        table.values.push_back(std::move(values));
    }
    return table;
}

MeasureJoin joinMeasures(const MeasureTable& table, const std::vector<CodedProfile>& files)
{
    MeasureJoin join;
    // Rows are looked up by lower-case code; parseMeasureTable has already refused repeated codes.
    QHash<QString, qsizetype> rowOf;
    for (qsizetype r = 0; r < table.codes.size(); ++r)
        rowOf.insert(asciiLower(table.codes[r]), r);

    // Each (group, code) once, in the order of the files, with its files' sums.
    struct Subject {
        QString group;
        qsizetype row;
        std::array<double, OctantCount> sums {};
        int files = 0;
    };
    std::vector<Subject> subjects;
    // Maps each (group, row) pair to its index in subjects, so a code with files in two groups
    // makes two subjects.
    std::map<std::pair<QString, qsizetype>, std::size_t> subjectOf;
    std::vector<bool> rowUsed(std::size_t(table.codes.size()), false);
    // std::map gives the report its sorted key order; the spelling kept is that of the last file
    // seen with the code.
    std::map<QString, std::pair<QString, int>> noRow; // lower-case code -> code as named, files
    for (const CodedProfile& file : files) {
        const QString key = asciiLower(file.code);
        const auto row = rowOf.constFind(key);
        if (row == rowOf.cend()) {
            auto& entry = noRow[key];
            entry.first = file.code;
            ++entry.second;
            continue;
        }
        rowUsed[std::size_t(*row)] = true;
        const auto [at, added] = subjectOf.try_emplace({ file.group, *row }, subjects.size());
        if (added)
            subjects.push_back({ file.group, *row });
        Subject& subject = subjects[at->second];
        for (int o = 0; o < OctantCount; ++o)
            subject.sums[o] += file.octants[o];
        ++subject.files;
    }
    // Each unmatched code gets its own line, followed by one count line when there is any.
    for (const auto& [key, entry] : noRow)
        join.leftOut.append(QStringLiteral("%1: no row in the measures; its %2 file(s) left out").arg(entry.first).arg(entry.second));
    if (!noRow.empty())
        join.leftOut.append(QStringLiteral("%1 code(s) of the files have no row in the measures").arg(noRow.size()));
    int noFile = 0;
    for (qsizetype r = 0; r < table.codes.size(); ++r) {
        if (!rowUsed[std::size_t(r)]) {
            join.leftOut.append(QStringLiteral("%1: no archive file; its row left out").arg(table.codes[r]));
            ++noFile;
        }
    }
    if (noFile > 0)
        join.leftOut.append(QStringLiteral("%1 row(s) of the measures have no archive file").arg(noFile));

    int incomplete = 0;
    std::vector<bool> rowNamed(std::size_t(table.codes.size()), false);
    for (const Subject& subject : subjects) {
        const auto& values = table.values[std::size_t(subject.row)];
        QStringList empty;
        for (std::size_t m = 0; m < values.size(); ++m) {
            if (!values[m])
                empty.append(table.names[qsizetype(m)]);
        }
        if (!empty.isEmpty()) {
            // rowNamed reports an incomplete row only once even when several groups share it, and
            // incomplete counts each such row once.
            if (!rowNamed[std::size_t(subject.row)]) {
                join.leftOut.append(QStringLiteral("%1: no value of %2; the subject left out")
                                        .arg(table.codes[subject.row], empty.join(QStringLiteral(", "))));
                rowNamed[std::size_t(subject.row)] = true;
                ++incomplete;
            }
            continue;
        }
        // severalExaminations counts the subjects averaged over more than one file.
        if (subject.files > 1)
            ++join.severalExaminations;
        MeasuredSubject measured;
        measured.group = subject.group;
        for (int o = 0; o < OctantCount; ++o)
            measured.octants[o] = subject.sums[o] / subject.files;
        for (const std::optional<double>& value : values)
            measured.measures.push_back(*value);
        join.subjects.push_back(std::move(measured));
    }
    if (incomplete > 0)
        join.leftOut.append(QStringLiteral("%1 subject(s) with an empty value left out").arg(incomplete));
    return join;
}

QByteArray measureTableHeader()
{
    return "group,measure," + summaryColumns() + "\r\n";
}

QByteArray measureTable(const std::vector<MeasureRow>& rows, const BootstrapSettings& made)
{
    QByteArray table = measureTableHeader();
    // Each row is the group followed by the row as appendGroupRow writes it, so the summary's name
    // fills the measure column.
    for (const MeasureRow& row : rows) {
        appendCsvField(table, row.group);
        table += ',';
        appendGroupRow(table, row.summary, made);
    }
    return table;
}
