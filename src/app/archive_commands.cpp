#include "app/archive_commands.h"

#include "app/main_window.h"
#include "app/program.h"
#include "common/text_file.h"
#include "subject/personal_data_dialog.h"
#include "app/platform.h"

void readArchive(Program& program, const QString& path, ExamSlot slot)
{
    loadArchive(program, path, readArchiveFile(path), slot);
}

void loadArchive(Program& program, const QString& path, const ArchiveContent& content, ExamSlot slot)
{
    ExamRecord& record = program.record;
    program.resetSlot(slot);

    if (slot == ExamSlot::Own) {
        program.recovery().replaced();
        // The texts of lines 1 to 6; the code and the sex come when the
        // personal data dialog closes.
        PersonalData personal = content.personal;
        personal.code = record.personal.code;
        personal.sex = record.personal.sex;
        record.personal = personal;
    }
    emit program.slotLoaded(slot, path, content);

    storeArchiveAnswers(record, content, slot);
    program.rescore();

    if (slot == ExamSlot::Own)
        program.platform.execModal(*program.personalData);
}

void saveOwnArchive(Program& program, const QString& path, WriteMode mode, QString& unsavedFailure)
{
    try {
        writeArchive(program, path, mode);
    } catch (const NameTakenError&) {
        throw;
    } catch (const RuntimeError& error) {
        unsavedFailure = error.message();
        throw;
    }
    unsavedFailure.clear();
    program.mainWindow->setWindowTitle(QStringLiteral("elmentve: ") + nativePath(path));
}

ArchiveContent ownArchiveContent(Program& program)
{
    ExamRecord& record = program.record;
    // Lines 1 to 3 from the record, 4 to 7 from the dialog's controls.
    ArchiveContent content;
    content.personal = program.personalData->fields();
    content.personal.name = record.personal.name;
    content.personal.birthDate = record.personal.birthDate;
    content.personal.examDate = record.personal.examDate;
    takeOwnAnswers(record, content);
    return content;
}

void writeArchive(Program& program, const QString& path, WriteMode mode)
{
    writeFileBytes(path, formatArchive(ownArchiveContent(program)), FileErrorStyle::InOut, mode);
    emit program.ownArchiveWritten(path);
    program.recovery().saved();
}
