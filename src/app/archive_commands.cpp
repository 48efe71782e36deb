#include "app/archive_commands.h"

#include "common/file_writer.h"
#include "scoring/rescoring.h"

void readArchive(ProgramState& state, const QString& path, ExamSlot slot)
{
    loadArchive(state, path, readArchiveFile(path), slot);
}

void loadArchive(ProgramState& state, const QString& path, const ArchiveContent& content, ExamSlot slot)
{
    ExamRecord& record = state.record;
    state.resetSlot(slot);

    if (slot == ExamSlot::Own) {
        state.progress().replaced();
        // The texts of lines 1 to 6; the code and the sex come when the
        // personal data dialog closes.
        PersonalData personal = content.personal;
        personal.code = record.personal.code;
        personal.sex = record.personal.sex;
        record.personal = personal;
    }
    emit state.slotLoaded(slot, path, content);

    storeArchiveAnswers(record, content, slot);
    rescore(state);

    if (slot == ExamSlot::Own)
        emit state.personalDataRequested();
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

ArchiveContent ownArchiveContent(ProgramState& state)
{
    ExamRecord& record = state.record;
    // Lines 1 to 3 from the record, 4 to 7 as the dialog shows them.
    ArchiveContent content;
    content.personal = state.shownPersonal;
    content.personal.name = record.personal.name;
    content.personal.birthDate = record.personal.birthDate;
    content.personal.examDate = record.personal.examDate;
    takeOwnAnswers(record, content);
    return content;
}

void writeArchive(ProgramState& state, const QString& path, WriteMode mode)
{
    writeFileBytes(path, formatArchive(ownArchiveContent(state)), FileErrorStyle::InOut, mode);
    emit state.ownArchiveWritten(path);
    state.progress().saved();
}
