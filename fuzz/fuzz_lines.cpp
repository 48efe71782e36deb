// The line reader of every text file: lines hold no line end, a file read
// from disk gives the lines of its bytes, and lines joined read back.
#include "common/file_reader.h"
#include "common/windows1250.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = decode1250(bytes);
    const QStringList lines = splitLines(text);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    // Nothing but line ends is lost.
    qsizetype kept = 0;
    for (const QString& line : lines)
        kept += line.size();
    qsizetype ends = 0;
    for (const QChar c : text)
        ends += c == QLatin1Char('\r') || c == QLatin1Char('\n');
    FUZZ_CHECK(kept + ends == text.size());

    FUZZ_CHECK(readLines(scratchFile(bytes), FileErrorStyle::InOut) == lines);
    FUZZ_CHECK(readLines(scratchFile(bytes), FileErrorStyle::Stream) == lines);

    if (fitsWindows1250(text)) {
        FUZZ_CHECK(splitLines(decode1250(joinLines(lines))) == lines);
        FUZZ_CHECK(decode1250(encode1250(text)) == text);
    }
    return 0;
}
