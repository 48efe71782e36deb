#include "app/program.h"

#include "app/about_window.h"
#include "app/application.h"
#include "app/background_screen.h"
#include "app/main_window.h"
#include "app/password_change_dialog.h"
#include "app/password_prompt.h"
#include "app/password_store.h"
#include "app/platform.h"
#include "questionnaire/questionnaire_window.h"
#include "record/overwrite_dialog.h"
#include "record/save_name_dialog.h"
#include "results/interpretation_window.h"
#include "results/results_window.h"
#include "scoring/manual_entry_dialog.h"
#include "scoring/scoring.h"
#include "subject/date_picker.h"
#include "subject/missing_data_warning.h"
#include "subject/personal_data_dialog.h"
#include "subject/pick_list_editor.h"

#include <QLineEdit>

Program::Program(Platform& platform_, InstallPaths paths_, QStringList arguments)
    : platform(platform_)
    , paths(std::move(paths_))
    , commandLine(parseCommandLine(arguments))
{
}

Program::~Program()
{
    // Windows go in reverse creation order, the main window last.
    passwordChange.reset();
    datePicker.reset();
    aboutWindow.reset();
    overwriteDialog.reset();
    saveNameDialog.reset();
    backgroundScreen.reset();
    manualEntry.reset();
    passwordPrompt.reset();
    pickListEditor.reset();
    personalData.reset();
    missingDataWarning.reset();
    interpretation.reset();
    questionnaire.reset();
    results.reset();
    mainWindow.reset();
}

void Program::createWindows()
{
    // A window that fails while it is created is reported; start-up goes on.
    runReported([&] { mainWindow = std::make_unique<MainWindow>(*this); });
    runReported([&] { results = std::make_unique<ResultsWindow>(*this); });
    runReported([&] { questionnaire = std::make_unique<QuestionnaireWindow>(*this); });
    runReported([&] { interpretation = std::make_unique<InterpretationWindow>(*this); });
    runReported([&] { missingDataWarning = std::make_unique<MissingDataWarning>(*this); });
    runReported([&] { personalData = std::make_unique<PersonalDataDialog>(*this); });
    runReported([&] { pickListEditor = std::make_unique<PickListEditor>(*this); });
    runReported([&] { passwordPrompt = std::make_unique<PasswordPrompt>(*this); });
    runReported([&] { manualEntry = std::make_unique<ManualEntryDialog>(*this); });
    runReported([&] { backgroundScreen = std::make_unique<BackgroundScreen>(*this); });
    runReported([&] { saveNameDialog = std::make_unique<SaveNameDialog>(*this); });
    runReported([&] { overwriteDialog = std::make_unique<OverwriteDialog>(*this); });
    runReported([&] { aboutWindow = std::make_unique<AboutWindow>(*this); });
    runReported([&] { datePicker = std::make_unique<DatePicker>(*this); });
    runReported([&] { passwordChange = std::make_unique<PasswordChangeDialog>(*this); });
}

void Program::start()
{
    if (OrmixApplication* app = OrmixApplication::instance())
        app->setErrorSink([this](const QString& title, const QString& text) { platform.showError(title, text); });
    createWindows();
    bool passwordLoaded = false;
    runReported([&] {
        programPassword.clear();
        programPassword = loadPassword(paths.standardDat());
        passwordLoaded = true;
    });
    // Without a readable store the command-line password is not applied.
    if (passwordLoaded && commandLine.hasPassword && mainWindow)
        runReported([&] { mainWindow->passwordField()->setText(commandLine.password); });
}

void Program::rescore()
{
    scoreBothSlots(record);
    if (results) {
        results->showSlotScores(ExamSlot::Own);
        results->showSlotScores(ExamSlot::Guest);
    }
}

void Program::resetSlot(ExamSlot slot)
{
    ::resetSlot(record, slot);
    if (slot == ExamSlot::Own && personalData)
        personalData->resetFields();
}
