#pragma once
// What the program takes from its command line: an archive to open as the
// Own examination once unlocked, and perhaps a password ("_ass=PW;" first).
#include <QString>
#include <QStringList>

struct CommandLine {
    QString archive;      // empty: nothing to open
    bool hasPassword = false;
    QString password;     // put into the password field at start-up
};

// `arguments` without the program name.
CommandLine parseCommandLine(const QStringList& arguments);

// What `ormix --version` or `ormix --help` (or `-h`) prints instead of starting the
// program, decided before any window system is needed; null for every
// other command line. `argv` as main() has it.
const char* commandLineAnswer(int argc, char** argv);
