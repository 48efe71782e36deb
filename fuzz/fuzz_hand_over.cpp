// The hand-over message as the running copy reads it from its socket: any
// bytes give Incomplete, Bad or one message, never a read beyond them; a
// message taken packs back to the same bytes, and a prefix of a valid
// message is never Bad.
#include "app/hand_over_message.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    QStringList arguments;
    qsizetype used = -1;
    switch (parseHandOver(bytes, arguments, used)) {
    case HandOverParse::Incomplete:
        FUZZ_CHECK(used == -1);
        break;
    case HandOverParse::Bad:
        FUZZ_CHECK(used == -1);
        break;
    case HandOverParse::Done: {
        FUZZ_CHECK(used >= 8 && used <= bytes.size() && used <= 4 + HandOverMessageLimit);
        FUZZ_CHECK(packHandOver(arguments) == bytes.left(used));
        for (qsizetype cut = 0; cut < used; cut += 1 + cut / 4) {
            QStringList again;
            qsizetype againUsed = 0;
            FUZZ_CHECK(parseHandOver(QByteArrayView(bytes).first(cut), again, againUsed) == HandOverParse::Incomplete);
        }
        break;
    }
    }
    return 0;
}
