#include "app/archive_commands.h"

#include "app/program.h"
#include "common/text_file.h"
#include "results/results_window.h"
#include "subject/personal_data_dialog.h"
#include "app/platform.h"

#include <QLineEdit>

void readArchive(Program& program, const QString& path, ExamSlot slot)
{
    loadArchive(program, path, readArchiveFile(path), slot);
}

void loadArchive(Program& program, const QString& path, const ArchiveContent& content, ExamSlot slot)
{
    ExamRecord& record = program.record;
    ResultsWindow& results = *program.results;
    program.resetSlot(slot);

    if (slot == ExamSlot::Own) {
        record.subjectName = content.name;
        record.birthDate = content.birthDate;
        record.examDate = content.examDate;
        record.examiner = content.examiner;
        record.education = content.education;
        record.examTopic = content.topic;

        // The reset left the controls empty with "férfi" selected.
        PersonalDataDialog::Fields fields = program.personalData->fields();
        fields.name = content.name;
        fields.birthDate = content.birthDate;
        fields.examDate = content.examDate;
        fields.examiner = content.examiner;
        fields.education = content.education;
        fields.topic = content.topic;
        // The file's name is the only source of the subject's code.
        fields.code = archiveCode(path);
        applySexLine(content.sexLine, fields.male, fields.female);
        program.personalData->setFields(fields);

        results.ownNameField()->setText(content.name);
        results.ownFileField()->setText(nativePath(path));
        results.ownTopicField()->setText(record.examTopic);
    } else {
        results.guestNameField()->setText(content.name);
        results.guestFileField()->setText(nativePath(path));
        results.guestTopicField()->setText(content.topic);
    }

    storeArchiveAnswers(record, content, slot);
    program.rescore();

    if (slot == ExamSlot::Own)
        program.platform.execModal(*program.personalData);
}

void writeArchive(Program& program, const QString& path)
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

    writeFileBytes(path, formatArchive(content), FileErrorStyle::InOut);
    program.results->ownFileField()->setText(nativePath(path));
}
