#pragma once
// The one Program object of a process: the examination record, the
// program-wide flags, the install paths, the platform seam and every window.
#include "app/command_line.h"
#include "common/install_paths.h"
#include "record/exam_record.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class Platform;
class MainWindow;
class ResultsWindow;
class QuestionnaireWindow;
class InterpretationWindow;
class MissingDataWarning;
class PersonalDataDialog;
class PickListEditor;
class PasswordPrompt;
class ManualEntryDialog;
class BackgroundScreen;
class SaveNameDialog;
class OverwriteDialog;
class AboutWindow;
class DatePicker;
class PasswordChangeDialog;

class Program {
public:
    Program(Platform& platform, InstallPaths paths, QStringList arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up after the application object exists: creates the windows in
    // their fixed order, loads the program password and applies a password
    // given on the command line. Failures are reported and start-up goes on.
    void start();

    // The slot reset of "Új vizsgálat" and of loading an archive: the record,
    // and for Own also the personal data dialog's controls.
    void resetSlot(ExamSlot slot);

    // Every rescoring from answers: the fixed scoring sequence over both
    // slots, then the results window shows the new scores.
    void rescore();

    Platform& platform;
    const InstallPaths paths;
    const CommandLine commandLine;

    ExamRecord record;
    QString programPassword;
    bool passwordAccepted = false;
    bool savedByProposal = false;
    // The font the printed report uses and its colour (the header's colour);
    // "Betűtípus" changes both.
    QFont printerFont;
    QColor printerFontColour = Qt::black;

    // Windows, in creation order; created hidden by start() and kept to the end.
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ResultsWindow> results;
    std::unique_ptr<QuestionnaireWindow> questionnaire;
    std::unique_ptr<InterpretationWindow> interpretation;
    std::unique_ptr<MissingDataWarning> missingDataWarning;
    std::unique_ptr<PersonalDataDialog> personalData;
    std::unique_ptr<PickListEditor> pickListEditor;
    std::unique_ptr<PasswordPrompt> passwordPrompt;
    std::unique_ptr<ManualEntryDialog> manualEntry;
    std::unique_ptr<BackgroundScreen> backgroundScreen;
    std::unique_ptr<SaveNameDialog> saveNameDialog;
    std::unique_ptr<OverwriteDialog> overwriteDialog;
    std::unique_ptr<AboutWindow> aboutWindow;
    std::unique_ptr<DatePicker> datePicker;
    std::unique_ptr<PasswordChangeDialog> passwordChange;

private:
    void createWindows();
};
