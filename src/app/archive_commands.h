#pragma once
// Reading an archive file into a slot and writing the Own examination, with
// every effect on the record; the windows learn of it through the state's
// change signals (the personal data dialog's controls, the results window's name,
// file and topic fields).
#include "common/file_writer.h"
#include "record/archive_format.h"
#include "state/program_state.h"

// Loads the file into the slot: the slot is reset and filled, both slots are
// rescored, and for Own the personal data dialog is shown for review. The
// whole file is read first, so a file that cannot be read changes nothing.
void readArchive(ProgramState& state, const QString& path, ExamSlot slot);
// The same with a file already read (see readArchiveFile).
void loadArchive(ProgramState& state, const QString& path, const ArchiveContent& content, ExamSlot slot);

// Writes the Own examination: lines 1 to 3 from the record, 4 to 7 as the
// personal data dialog shows them, then the Own answers. The
// write is atomic: when it fails the earlier file stays whole. CreateNew
// (a name that was free) throws NameTakenError when the name has been taken
// since; only a replacement the user agreed to replaces.
void writeArchive(ProgramState& state, const QString& path, WriteMode mode);
// The save of the save command: writeArchive, then "elmentve: " and the path
// in the main window's caption. The error of a failed write is kept in
// `unsavedFailure` (and thrown on) until a write succeeds; a name found
// taken throws NameTakenError and leaves it as it was.
void saveOwnArchive(ProgramState& state, const QString& path, WriteMode mode, QString& unsavedFailure);
