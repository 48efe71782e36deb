#pragma once
// Install folders whose archive folder holds a given number of archive
// files, made once under /tmp/ormix-bench-listing and kept between runs.
#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <thread>

// The install root; its "archivum" holds `count` files named like saved
// examinations (three per subject code), a few other files and a subfolder.
// `variant` names a separate copy, for a benchmark that changes the folder.
inline QString benchInstallRoot(int count, const QString& variant = QString())
{
    const QString root = QStringLiteral("/tmp/ormix-bench-listing/%1%2").arg(count).arg(variant);
    const QString folder = root + QStringLiteral("/archivum");
    const QString complete = root + QStringLiteral("/.complete");
    if (QFile::exists(complete))
        return root;
    QDir(root).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/régi"));
    const char* const extensions[] = { "orx", "or1", "or2" };
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/%1%2.%3").arg(i % 2 ? QStringLiteral("s") : QStringLiteral("S"))
                                .arg(i / 3, 6, 10, QLatin1Char('0'))
                                .arg(QLatin1String(extensions[i % 3])));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(file.fileName()));
    }
    for (const char* other : { "notes.txt", "Kovács.doc", "S000001.orx.bak" })
        QFile(folder + QLatin1Char('/') + QString::fromUtf8(other)).open(QIODevice::WriteOnly);
    QFile(complete).open(QIODevice::WriteOnly);
    // A folder changed within the last two seconds is read again at every
    // look (a change in the same clock tick could leave its times): let it
    // settle, as a clinic's archive folder has between two saves.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return root;
}
