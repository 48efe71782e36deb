// The research table's rows: whatever an archive file holds, its row is
// strict RFC 4180 (quotes only around a whole field, doubled inside; bare
// fields without quote, comma, CR, LF or other control characters) in UTF-8
// without NUL, with as many fields as the header, and the texts come back.
#include "record/archive_format.h"
#include "cli/score_table.h"
#include "fuzz_support.h"

namespace {

// The fields of one CSV record ended by CR LF; nullopt when not strict.
std::optional<QList<QByteArray>> strictFields(const QByteArray& row)
{
    if (!row.endsWith("\r\n"))
        return std::nullopt;
    const QByteArray body = row.chopped(2);
    QList<QByteArray> fields;
    qsizetype i = 0;
    for (;;) {
        QByteArray field;
        if (i < body.size() && body.at(i) == '"') {
            ++i;
            for (;;) {
                if (i >= body.size())
                    return std::nullopt;
                if (body.at(i) == '"') {
                    if (i + 1 < body.size() && body.at(i + 1) == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += body.at(i++);
            }
            if (i < body.size() && body.at(i) != ',')
                return std::nullopt;
        } else {
            while (i < body.size() && body.at(i) != ',') {
                const uchar c = uchar(body.at(i));
                if (c == '"' || c < 0x20 || c == 0x7f)
                    return std::nullopt;
                field += body.at(i++);
            }
        }
        fields.append(field);
        if (i >= body.size())
            return fields;
        ++i; // the comma
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qsizetype columns = strictFields(scoreTableHeader()).value_or(QList<QByteArray>()).size();
    static ArchiveScorer scorer;
    FUZZ_CHECK(columns >= 35);

    // The first line of the input is the file's path, the rest its content.
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype cut = bytes.indexOf('\n');
    const QString path = QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut));
    const ArchiveContent content = parseArchive(cut < 0 ? QByteArray() : bytes.mid(cut + 1));

    const QByteArray row = scorer.row(path, content);
    FUZZ_CHECK(!row.contains('\0'));
    FUZZ_CHECK(QString::fromUtf8(row).toUtf8() == row);
    const std::optional<QList<QByteArray>> fields = strictFields(row);
    FUZZ_CHECK(fields.has_value());
    FUZZ_CHECK(fields->size() == columns);

    // The texts keep their characters; only NUL is replaced.
    // NUL becomes U+FFFD; a text a spreadsheet would run as a formula keeps
    // an apostrophe before it.
    const auto kept = [](QString text) {
        const bool formula = !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front());
        return ((formula ? QStringLiteral("'") : QString()) + text.replace(QChar(0), QChar(0xFFFD))).toUtf8();
    };
    FUZZ_CHECK(fields->at(0) == kept(path));
    FUZZ_CHECK(fields->at(1) == kept(archiveCode(path)));
    FUZZ_CHECK(fields->at(2) == kept(content.personal.name));
    FUZZ_CHECK(fields->at(7) == kept(content.personal.topic));
    FUZZ_CHECK(fields->at(8) == kept(content.storedSexLine));
    return 0;
}
