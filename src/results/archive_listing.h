#pragma once
// The archive-folder listing of the results window: the names of the
// archive files (".orx", ".or1" to ".or9"), without folder.
#include <QString>
#include <QStringList>

inline const QString ArchiveMask = QStringLiteral("*.or?");

// Names in `folder` that match the archive mask, alphabetically with case
// ignored; empty when the folder does not exist.
QStringList archiveFolderListing(const QString& folder);
