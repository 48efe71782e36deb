/*
 * Answers --version and --help before start-up and splits the remaining arguments into an archive
 * path and an optional password.
 */
#include "app/command_line.h"

#include "common/version.h"

#include <cstring>

namespace {

const char Version[] = "ormix " ORMIX_VERSION "\n";

const char Help[] =
    "Usage: ormix [FILE]\n"
    "       ormix \"_ass=PASSWORD;\" FILE\n"
    "\n"
    "Starts Ormix, locked until the program password is typed into the main\n"
    "window. FILE, an archive file, opens as the examination once the program\n"
    "is unlocked; with _ass=PASSWORD; first, the password is typed in at start.\n"
    "The install folder is $HOME/tesmar/ormix, or $ORMIX_HOME when set.\n"
    "\n"
    "  --version    prints the version and ends\n"
    "  -h, --help   prints this text and ends\n";

} // namespace

const char* commandLineAnswer(int argc, char** argv)
{
    // Only a lone argument can ask for the version or help.
    if (argc != 2)
        return nullptr;
    if (std::strcmp(argv[1], "--version") == 0)
        return Version;
    // As the tools take it; a file named "-h" opens as ./-h.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return Help;
    return nullptr;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    if (arguments.size() == 1) {
        // A single argument is always the archive, even one starting with "_ass=".
        result.archive = arguments.at(0);
        return result;
    }
    // Any other count, or two arguments whose first does not start with "_ass=", gives an empty
    // result: no archive, no password.
    if (arguments.size() != 2)
        return result;
    const QString& first = arguments.at(0);
    const qsizetype firstEquals = first.indexOf(QLatin1Char('='));
    if (firstEquals < 0 || first.left(firstEquals) != QLatin1String("_ass"))
        return result;
    const qsizetype lastEquals = first.lastIndexOf(QLatin1Char('='));
    const qsizetype lastSemicolon = first.lastIndexOf(QLatin1Char(';'));
    // Without a ';' after the last '=' the rest of the parameter is the password.
    const qsizetype end = lastSemicolon > lastEquals ? lastSemicolon : first.size();
    result.hasPassword = true;
    // E.g. "_ass=abc;": lastEquals 4, lastSemicolon 8, so mid(5, 3) gives "abc"; "_ass=a=b;" gives
    // "b", since the password starts after the last '='.
    result.password = first.mid(lastEquals + 1, end - lastEquals - 1);
    result.archive = arguments.at(1);
    return result;
}
