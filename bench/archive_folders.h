#pragma once
// Install folders whose archive folder holds a given number of archive
// files, made once under /tmp/ormix-bench-listing and kept between runs.
#include <QDir>
#include <QFile>
#include <QString>

// The install root; its "archivum" holds `count` files named like saved
// examinations (three per subject code), a few other files and a subfolder.
inline QString benchInstallRoot(int count)
{
    const QString root = QStringLiteral("/tmp/ormix-bench-listing/%1").arg(count);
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
    return root;
}
