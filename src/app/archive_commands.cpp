/*
 * Loads an archive into a slot and writes the Own examination, updating the state's progress,
 * saved mark and caption in a fixed order.
 */
#include "app/archive_commands.h"

#include "common/file_writer.h"
#include "scoring/rescoring.h"

void readArchive(ProgramState& state, const QString& path, ExamSlot slot)
{
    loadArchive(state, path, readArchiveFile(path), slot);
}

void loadArchive(ProgramState& state, const QString& path, const ArchiveContent& content, ExamSlot slot)
{
    // The slot is reset before it is filled, and rescored only once the new content is in.
    state.resetSlot(slot);
    if (slot == ExamSlot::Own)
        state.progress().replaced();
    state.loadSlot(slot, path, content);
    rescore(state);

    if (slot == ExamSlot::Own)
        state.requests().showPersonalData();
}

void saveOwnArchive(ProgramState& state, const QString& path, WriteMode mode, QString& unsavedFailure)
{
    try {
        writeArchive(state, path, mode);
    } catch (const NameTakenError&) {
        throw;
    } catch (const RuntimeError& error) {
        unsavedFailure = error.message();
        throw;
    }
    unsavedFailure.clear();
    emit state.captionChanged(QStringLiteral("elmentve: ") + nativePath(path));
}

void writeArchive(ProgramState& state, const QString& path, WriteMode mode)
{
    writeFileBytes(path, formatArchive(state.ownArchiveContent()), FileErrorStyle::InOut, mode);
    state.markOwnSaved(path);
    state.progress().saved();
}
