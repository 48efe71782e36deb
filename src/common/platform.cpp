/*
 * Reads a save dialog's answer as consent to replace an existing name.
 */
#include "common/platform.h"

#include <QFileInfo>

bool replaceAgreedBySaveDialog(const QString& chosen)
{
    const QFileInfo info(chosen);
    return !chosen.isEmpty() && (info.exists() || info.isSymLink());
}
