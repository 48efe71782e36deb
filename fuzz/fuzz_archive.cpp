// The archive reader: the file read from disk and the same bytes parsed
// agree, and what the program writes of a content reads back the same.
#include "common/errors.h"
#include "record/archive_check.h"
#include "record/archive_format.h"
#include "common/windows1250.h"
#include "fuzz_support.h"

#include <algorithm>

namespace {

// What the program takes from a file: the personal data and the answers.
bool sameContent(const ArchiveContent& a, const ArchiveContent& b)
{
    return a.personal == b.personal && a.answers == b.answers;
}

bool fits(const ArchiveContent& c)
{
    const PersonalData& p = c.personal;
    for (const QString* text : { &p.name, &p.birthDate, &p.examDate, &p.examiner, &p.education, &p.topic })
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

    // Every fault is named, and only a fault.
    const ArchiveFault fault = archiveFault(bytes);
    FUZZ_CHECK(archiveFaultText(fault).isEmpty() == !fault);
    FUZZ_CHECK(archiveFaultReason(fault).isEmpty() == !fault);
    if (!fault)
        FUZZ_CHECK(parseArchive(bytes).answers.size() == std::size_t(ItemCount) && answeredItems(parsed) <= ItemCount);

    const ArchiveContent read = readArchiveFile(scratchFile(bytes));
    FUZZ_CHECK(sameContent(read, parsed));
    FUZZ_CHECK(read.storedSexLine == parsed.storedSexLine);

    // Written and read again: the same content, byte for byte the same file.
    if (fits(parsed)) {
        const QByteArray written = formatArchive(parsed);
        FUZZ_CHECK(sameContent(parseArchive(written), parsed));
        FUZZ_CHECK(formatArchive(parseArchive(written)) == written);
        // What the program writes is a well-formed archive whenever its
        // answers are the questionnaire's own.
        const bool ownAnswers = std::all_of(parsed.answers.begin(), parsed.answers.end(),
                                            [](std::uint8_t answer) { return answer <= AnswerNone; });
        FUZZ_CHECK(!archiveFault(written) == ownAnswers);
    }
    return 0;
}
