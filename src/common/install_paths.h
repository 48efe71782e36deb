#pragma once
// Every file the program names itself lies under one install folder:
// c:\tesmar\ormix\ on Windows, $HOME/tesmar/ormix/ elsewhere, or ORMIX_HOME.
#include <QString>

class InstallPaths {
public:
    explicit InstallPaths(QString root);
    // ORMIX_HOME when set, else the platform's fixed folder.
    static InstallPaths fromEnvironment();

    const QString& root() const { return m_root; }
    QString file(const QString& relative) const; // root + relative ('/' separated)

    QString standardDat() const { return file(QStringLiteral("standard.dat")); }
    // The examination in progress, kept for resuming after a crash.
    QString recoveryFile() const { return file(QStringLiteral("folyamatban.orx")); }
    QString archiveDir() const { return file(QStringLiteral("archivum")); }
    // The archive folder as shown to the user, ending with the separator.
    QString archiveDirText() const;
    QString archiveFile(const QString& name) const { return file(QStringLiteral("archivum/") + name); }
    QString textsDir() const { return file(QStringLiteral("irodalom")); }
    QString textFile(const QString& name) const { return file(QStringLiteral("irodalom/") + name); }
    QString picture(const QString& name) const { return file(QStringLiteral("pictures/") + name); }
    QString docDir() const { return file(QStringLiteral("doc")); }
    QString docFile(const QString& name) const { return file(QStringLiteral("doc/") + name); }

    // First start: creates the folder from the skeleton carried as resources.
    // Never overwrites a file that exists. Throws RuntimeError on failure.
    void installSkeleton() const;

private:
    QString m_root; // absolute, no trailing separator
};
