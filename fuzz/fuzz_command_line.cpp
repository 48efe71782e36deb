// The command line: arguments are the input split at NUL bytes. What is
// taken is always one of the arguments or a part of the first, and a
// password written as "_ass=PW;" comes back as PW.
#include "app/command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList arguments;
    for (const QByteArray& part : fuzzBytes(data, size).split('\0'))
        arguments.append(QString::fromLocal8Bit(part));
    if (size == 0)
        arguments.clear();

    const CommandLine line = parseCommandLine(arguments);
    if (arguments.size() == 1) {
        FUZZ_CHECK(line.archive == arguments.at(0) && !line.hasPassword);
    } else if (line.hasPassword) {
        FUZZ_CHECK(arguments.size() == 2);
        FUZZ_CHECK(line.archive == arguments.at(1));
        FUZZ_CHECK(arguments.at(0).startsWith(QLatin1String("_ass=")));
        FUZZ_CHECK(!line.password.contains(QLatin1Char('=')));
        FUZZ_CHECK(arguments.at(0).contains(line.password));
    } else {
        FUZZ_CHECK(line.archive.isEmpty() && line.password.isEmpty());
    }

    // The password form round trip, for passwords without '=' and ';'.
    if (!arguments.isEmpty()) {
        QString password = arguments.at(0);
        password.remove(QLatin1Char('=')).remove(QLatin1Char(';'));
        const CommandLine again = parseCommandLine({ QStringLiteral("_ass=") + password + QLatin1Char(';'),
                                                     arguments.constLast() });
        FUZZ_CHECK(again.hasPassword && again.password == password && again.archive == arguments.constLast());
    }
    return 0;
}
