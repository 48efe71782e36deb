#include "results/archive_listing.h"

#include <QDir>

QStringList archiveFolderListing(const QString& folder)
{
    const QDir dir(folder);
    return dir.entryList({ ArchiveMask }, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}
