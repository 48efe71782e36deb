// The archive reader: the file read from disk and the same bytes parsed
// agree, and what the program writes of a content reads back the same.
#include "common/errors.h"
#include "record/archive_format.h"
#include "common/text_file.h"
#include "fuzz_support.h"

namespace {

bool sameContent(const ArchiveContent& a, const ArchiveContent& b)
{
    return a.name == b.name && a.birthDate == b.birthDate && a.examDate == b.examDate && a.examiner == b.examiner
        && a.education == b.education && a.topic == b.topic && a.sexLine == b.sexLine && a.answers == b.answers;
}

bool fits(const ArchiveContent& c)
{
    for (const QString* text : { &c.name, &c.birthDate, &c.examDate, &c.examiner, &c.education, &c.topic, &c.sexLine })
        if (!fitsWindows1250(*text))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const ArchiveContent parsed = parseArchive(bytes);
    for (const std::uint8_t answer : parsed.answers)
        FUZZ_CHECK(answer <= 9);

    const ArchiveContent read = readArchiveFile(scratchFile(bytes));
    FUZZ_CHECK(sameContent(read, parsed));

    // Written and read again: the same content, byte for byte the same file.
    if (fits(parsed)) {
        const QByteArray written = formatArchive(parsed);
        FUZZ_CHECK(sameContent(parseArchive(written), parsed));
        FUZZ_CHECK(formatArchive(parseArchive(written)) == written);
    }
    return 0;
}
