#pragma once
// An archive file the examiner opens into a slot: read as every file is
// read, and a file that is no well-formed archive (damaged, cut short,
// empty) told once, with what the result will rest on.
#include "record/archive_format.h"

#include <QString>

class ProgramState;
class QWidget;

// Reads the whole file (throws as readArchiveFile does, before anything
// is shown) and tells the examiner in a message box over `parent` when it
// is no well-formed archive.
ArchiveContent openArchiveFile(ProgramState& state, QWidget* parent, const QString& path);
