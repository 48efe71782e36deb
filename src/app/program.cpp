#include "app/program.h"

#include "app/about_window.h"
#include "app/application.h"
#include "app/archive_commands.h"
#include "app/main_window.h"
#include "app/overwrite_dialog.h"
#include "app/password_change_dialog.h"
#include "app/password_store.h"
#include "app/save_name_dialog.h"
#include "common/first_paint.h"
#include "questionnaire/background_screen.h"
#include "questionnaire/password_prompt.h"
#include "questionnaire/questionnaire_window.h"
#include "results/interpretation_window.h"
#include "results/results_window.h"
#include "scoring/manual_entry_dialog.h"
#include "scoring/rescoring.h"
#include "subject/date_picker.h"
#include "subject/missing_data_warning.h"
#include "subject/personal_data_dialog.h"
#include "subject/pick_list_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <utility>

Program::Program(Platform& platform_, InstallPaths paths_, QStringList arguments)
    : ProgramState(platform_, std::move(paths_))
    , commandLine(parseCommandLine(arguments))
    , m_recovery(std::make_unique<ExamRecovery>(
          *this, [this]() -> QWidget* { return mainWindow.get(); },
          [this] { return questionnaire && questionnaire->isVisible(); }))
{
    setProgress(*m_recovery);
    connectRequests();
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

void Program::start()
{
    createMainWindow();
    createRemainingWindows();
}

void Program::startWithMainWindow()
{
    createMainWindow();
    afterFirstPaintTurn(this, [this] { reported([this] { createRemainingWindows(); }); });
}

void Program::createMainWindow()
{
    if (OrmixApplication* app = OrmixApplication::instance())
        app->setErrorSink([this](const QString& title, const QString& text) { platform.showError(title, text); });
    // A window that fails while it is created is reported; start-up goes on.
    reported([&] { mainWindow = std::make_unique<MainWindow>(*this, commandLine.archive); });
    loadProgramPassword();
}

void Program::createRemainingWindows()
{
    if (m_remainingWindowsCreated)
        return;
    m_remainingWindowsCreated = true;
    if (mainWindow)
        reported([&] { mainWindow->buildToolBar(); });
    reported([&] { results = std::make_unique<ResultsWindow>(*this); });
    reported([&] { questionnaire = std::make_unique<QuestionnaireWindow>(*this); });
    // Stays over the results window it explains.
    reported([&] { interpretation = std::make_unique<InterpretationWindow>(*this, results.get()); });
    reported([&] { missingDataWarning = std::make_unique<MissingDataWarning>(*this); });
    reported([&] { personalData = std::make_unique<PersonalDataDialog>(*this); });
    reported([&] { pickListEditor = std::make_unique<PickListEditor>(*this); });
    reported([&] { passwordPrompt = std::make_unique<PasswordPrompt>(*this); });
    reported([&] { manualEntry = std::make_unique<ManualEntryDialog>(*this); });
    reported([&] { backgroundScreen = std::make_unique<BackgroundScreen>(*this); });
    reported([&] { saveNameDialog = std::make_unique<SaveNameDialog>(*this); });
    reported([&] { overwriteDialog = std::make_unique<OverwriteDialog>(*this); });
    reported([&] { aboutWindow = std::make_unique<AboutWindow>(*this); });
    reported([&] { datePicker = std::make_unique<DatePicker>(*this); });
    reported([&] { passwordChange = std::make_unique<PasswordChangeDialog>(*this); });
}

template <typename Window>
void Program::showModal(const std::unique_ptr<Window>& window)
{
    if (window)
        platform.execModal(*window);
}

void Program::connectRequests()
{
    // Each request is answered inside the emit that asks, with the window
    // made for it; a failure is reported where the request is answered.
    connectReported(this, &ProgramState::personalDataRequested, this, [this] { showModal(personalData); });
    connectReported(this, &ProgramState::missingDataWarningRequested, this,
                    [this] { showModal(missingDataWarning); });
    connectReported(this, &ProgramState::questionnaireRequested, this, [this] {
        if (backgroundScreen)
            backgroundScreen->showCovering();
        // It resumes at currentItem and closes the background screen itself.
        showModal(questionnaire);
    });
    connectReported(this, &ProgramState::manualEntryRequested, this, [this] { showModal(manualEntry); });
    connectReported(this, &ProgramState::resultsRequested, this, [this] {
        // Open without modality after manual entry: it cannot be shown
        // modally a second time, so it comes to the front.
        if (results && results->isVisible()) {
            results->raise();
            results->activateWindow();
            return;
        }
        showModal(results);
    });
    connectReported(this, &ProgramState::resultsBesideRequested, this, &Program::showResultsBeside);
    connectReported(this, &ProgramState::passwordChangeRequested, this, [this] { showModal(passwordChange); });
    connectReported(this, &ProgramState::aboutRequested, this, [this] { showModal(aboutWindow); });
    connectReported(this, &ProgramState::saveNamesRequested, this, [this] { showModal(saveNameDialog); });
    connectReported(this, &ProgramState::replaceRequested, this,
                    [this](const QString& path, const std::function<void()>& replace) {
                        if (!overwriteDialog)
                            return;
                        overwriteDialog->setTarget(path, replace);
                        platform.execModal(*overwriteDialog);
                        overwriteDialog->setTarget(QString(), {});
                    });
    connectReported(this, &ProgramState::passwordPromptRequested, this, [this] { showModal(passwordPrompt); });
    connectReported(this, &ProgramState::pickListEditRequested, this, [this](const QString& listMode) {
        if (!pickListEditor)
            return;
        pickListEditor->setListMode(listMode);
        platform.execModal(*pickListEditor);
    });
    connectReported(this, &ProgramState::datePickerRequested, this, [this] { showModal(datePicker); });
    connectReported(this, &ProgramState::octantTextRequested, this, [this](int octant) {
        if (interpretation)
            interpretation->openOctantText(octant);
    });
    connectReported(this, &ProgramState::answerListingRequested, this, [this](int octant, ExamSlot slot) {
        if (interpretation)
            interpretation->showAnswerListing(octant, slot);
    });
    connectReported(this, &ProgramState::archiveLoadRequested, this,
                    [this](const QString& path, const ArchiveContent& content, ExamSlot slot) {
                        loadArchive(*this, path, content, slot);
                    });
    connectReported(this, &ProgramState::remainingWindowsNeeded, this, &Program::createRemainingWindows);
    connectReported(this, &ProgramState::unlocked, this, [this] {
        // A file handed over by a second start while locked opens like
        // "Megnyit" and locks nothing.
        openHandedOver();
        recovery().offerResume();
    });
}

void Program::loadProgramPassword()
{
    bool passwordLoaded = false;
    reported([&] {
        programPassword.clear();
        programPassword = ::loadPassword(paths.standardDat());
        passwordLoaded = true;
    });
    // Without a readable store the command-line password is not applied.
    // It unlocks at once, and the unlock makes the remaining windows.
    if (passwordLoaded && commandLine.hasPassword && mainWindow)
        reported([&] { mainWindow->passwordField()->setText(commandLine.password); });
}

void Program::rescore()
{
    ::rescore(*this);
}

void Program::handOver(const QStringList& arguments)
{
    const bool answering = questionnaire && questionnaire->isVisible();
    if (mainWindow && !answering) {
        mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
        mainWindow->raise();
        mainWindow->activateWindow();
    }
    const QString archive = parseCommandLine(arguments).archive;
    if (archive.isEmpty())
        return;
    m_handedOver = archive;
    openHandedOver();
}

void Program::openHandedOver()
{
    if (m_handedOver.isEmpty() || !mainWindow || !mainWindow->unlocked())
        return; // the unlock opens it
    // Not in front of the subject, and not under a dialog the examiner has
    // open: it waits until they have closed.
    if ((questionnaire && questionnaire->isVisible()) || QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, [this] { reported([this] { openHandedOver(); }); });
        return;
    }
    const QString path = std::exchange(m_handedOver, QString());
    // Asked like "Új vizsgálat": given up, the examination in progress is
    // not kept on disk any longer.
    if (!recovery().newExaminationConfirmed())
        return;
    mainWindow->openChosenArchive(path);
}

void Program::showResultsBeside()
{
    if (results) {
        results->show();
        results->raise();
        results->activateWindow();
    }
}
