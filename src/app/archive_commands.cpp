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
        record.subjectName = content.name;
        record.birthDate = content.birthDate;
        record.examDate = content.examDate;
        record.examiner = content.examiner;
        record.education = content.education;
        record.examTopic = content.topic;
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
    const PersonalDataDialog::Fields fields = program.personalData->fields();

    ArchiveContent content;
    content.name = record.subjectName;
    content.birthDate = record.birthDate;
    content.examDate = record.examDate;
    content.examiner = fields.examiner;
    content.education = fields.education;
    content.topic = fields.topic;
    content.sexLine = sexLineFor(fields.male, fields.female);
    takeOwnAnswers(record, content);
    return content;
}

void writeArchive(Program& program, const QString& path, WriteMode mode)
{
    writeFileBytes(path, formatArchive(ownArchiveContent(program)), FileErrorStyle::InOut, mode);
    emit program.ownArchiveWritten(path);
    program.recovery().saved();
}
