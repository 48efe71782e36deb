#pragma once
// Running one of the program's tools as the separate program it is.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `tool` on the arguments in `folder`, its standard output and error read.
inline ToolRun runTool(const QString& tool, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(tool, arguments);
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(tool));
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}
