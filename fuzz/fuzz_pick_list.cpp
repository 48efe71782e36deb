// The pick lists: the entries read from a list file are its lines, and the
// editor's text written back reads back the same.
#include "common/windows1250.h"
#include "subject/pick_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString path = scratchFile(bytes);
    const QStringList entries = readPickList(path);
    FUZZ_CHECK(entries == splitLines(decode1250(bytes)));

    const std::optional<QString> text = readPickListText(path);
    FUZZ_CHECK(text.has_value());
    FUZZ_CHECK(!text->contains(QLatin1Char('\r')));
    // The editor's text holds the same entries.
    FUZZ_CHECK(splitLines(*text) == entries);

    if (fitsWindows1250(*text)) {
        const QString copy = scratchFile(QByteArray(), "copy");
        writePickListText(copy, *text);
        FUZZ_CHECK(readPickListText(copy) == text);
        FUZZ_CHECK(readPickList(copy) == entries);
    }
    return 0;
}
