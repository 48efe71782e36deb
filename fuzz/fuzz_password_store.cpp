// The password store: standard.dat read from disk and its bytes parsed give
// the same password (or the same failure), and a stored password reads back.
#include "app/password_store.h"
#include "common/errors.h"
#include "common/windows1250.h"
#include "fuzz_support.h"

#include <optional>

namespace {

// The password, or the failure's message.
template <typename F>
std::pair<QString, std::optional<QString>> outcome(F&& load)
{
    try {
        return { load(), std::nullopt };
    } catch (const RuntimeError& error) {
        return { QString(), error.message() };
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QStringList lines = splitLines(decode1250(bytes));
    const auto parsed = outcome([&] { return passwordFromLines(lines); });
    const auto loaded = outcome([&] { return loadPassword(scratchFile(bytes)); });
    FUZZ_CHECK(parsed == loaded);
    if (!parsed.second)
        FUZZ_CHECK(parsed.first.size() <= 9);

    // Any password of 6 to 9 digits stored into these lines reads back, and
    // every other line stays as it was.
    const QString password = QString::number(100000 + (size * 7919) % 900000000);
    const QStringList stored = linesWithPassword(lines, password);
    FUZZ_CHECK(passwordFromLines(stored) == password);
    FUZZ_CHECK(stored.size() == std::max<qsizetype>(lines.size(), PasswordLine));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (i != PasswordLine - 1)
            FUZZ_CHECK(stored.at(i) == lines.at(i));
    if (fitsWindows1250(stored.join(QString())))
        FUZZ_CHECK(passwordFromLines(splitLines(decode1250(joinLines(stored)))) == password);
    return 0;
}
