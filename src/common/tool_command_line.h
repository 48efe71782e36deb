#pragma once
// The command line of the program's tools (ormix-score, ormix-report), one
// convention for all: -h/--help and --version answer and end; "--" ends the
// options; an unknown option, a missing value or a missing PATH is a usage
// error: the usage on standard error, status 2, nothing written. Arguments
// stay the bytes the system gave (a name need not be UTF-8).
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <optional>

// The statuses every tool ends with.
namespace ToolStatus {
constexpr int Done = 0;       // all done
constexpr int Skipped = 1;    // something skipped and named on standard error
constexpr int NotWritten = 2; // output not written, or a usage error
}

class ToolCommandLine {
public:
    // `name` as messages begin ("ormix-score"); `help` the whole text of
    // --help, whose first line is the usage. Qt's own debug, info and
    // warning messages are kept off standard error from then on.
    ToolCommandLine(const char* name, const char* help);

    // An option of the tool's own, added before parse(); a mode is a flag
    // (no value name), a setting takes one ("FIELD", "N").
    void addOption(const QCommandLineOption& option);
    // At least this many PATHs, or a usage error (1 unless told).
    void setLeastPaths(qsizetype least) { m_leastPaths = least; }

    // Reads the command line: the status to end with at once (help, version,
    // usage error), or nothing to go on. Also makes a write past a file-size
    // limit fail with "File too large" instead of killing the tool.
    std::optional<int> parse(int argc, char** argv);

    bool isSet(const QString& option) const { return m_parser.isSet(option); }
    // The option's last value, as bytes.
    QByteArray value(const QString& option) const;
    QList<QByteArray> values(const QString& option) const;
    // The PATHs (every argument that is not an option), as bytes; a path
    // naming the same file or folder as one before it is left out and
    // named with a warning on standard error.
    const QList<QByteArray>& paths() const { return m_paths; }

    // A usage error found after parse() (a value that makes no sense, two
    // modes at once): the usage, then "name: reason", on standard error;
    // returns the status to end with.
    int usageError(const QString& reason) const;
    // "name: SUBJECT: reason" on standard error, the subject's bytes shown
    // as escapedName shows them.
    void report(QByteArrayView subject, const QString& reason) const;
    const char* name() const { return m_name; }

private:
    const char* m_name;
    const char* m_help;
    QCommandLineParser m_parser;
    QCommandLineOption m_helpOption;
    QCommandLineOption m_versionOption;
    qsizetype m_leastPaths = 1;
    QList<QByteArray> m_paths;
};

// Writes all the bytes to standard output, again after an interruption:
// 0 when written, else the errno of the failure (ENOSPC for a write that
// took nothing).
int writeToStandardOutput(QByteArrayView bytes);

// Why an output path may not be written, or nothing when it may: "-"
// (standard output), a regular file, a link to one, or a name not taken.
// Anything else (a FIFO, a device, a folder, a link to one of them or to
// nothing) is "not a regular file": replacing it would take the node away.
std::optional<QString> refusedOutput(const QByteArray& path);
