#include "app/command_line.h"

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    if (arguments.size() == 1) {
        result.archive = arguments.at(0);
        return result;
    }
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
    result.password = first.mid(lastEquals + 1, end - lastEquals - 1);
    result.archive = arguments.at(1);
    return result;
}
