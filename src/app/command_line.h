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
