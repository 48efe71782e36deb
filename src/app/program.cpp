#include "app/program.h"

#include "app/about_window.h"
#include "app/application.h"
#include "app/archive_commands.h"
#include "common/first_paint.h"
#include "questionnaire/background_screen.h"
#include "app/main_window.h"
#include "app/password_change_dialog.h"
#include "questionnaire/password_prompt.h"
#include "app/password_store.h"
#include "app/platform.h"
#include "questionnaire/questionnaire_window.h"
#include "results/printed_report.h"
#include "app/overwrite_dialog.h"
#include "app/save_name_dialog.h"
#include "results/interpretation_window.h"
#include "results/results_window.h"
#include "scoring/manual_entry_dialog.h"
#include "scoring/scoring.h"
#include "subject/date_picker.h"
#include "subject/missing_data_warning.h"
#include "subject/personal_data_dialog.h"
#include "subject/pick_list_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <utility>

Program::Program(Platform& platform_, InstallPaths paths_, QStringList arguments)
    : platform(platform_)
    , paths(std::move(paths_))
    , commandLine(parseCommandLine(arguments))
    , m_recovery(std::make_unique<ExamRecovery>(*this))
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

void Program::start()
{
    createMainWindow();
    createRemainingWindows();
}

void Program::startWithMainWindow(const std::function<void()>& beforeFirstText)
{
    createMainWindow(beforeFirstText);
    afterFirstPaintTurn(this, [this] { reported([this] { createRemainingWindows(); }); });
}

void Program::createMainWindow(const std::function<void()>& beforeFirstText)
{
    if (OrmixApplication* app = OrmixApplication::instance())
        app->setErrorSink([this](const QString& title, const QString& text) { platform.showError(title, text); });
    // A window that fails while it is created is reported; start-up goes on.
    reported([&] { mainWindow = std::make_unique<MainWindow>(*this, beforeFirstText); });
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
    reported([&] { interpretation = std::make_unique<InterpretationWindow>(*this); });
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

const QFont& Program::printerFont() const
{
    if (!m_printerFont)
        m_printerFont = initialReportFont();
    return *m_printerFont;
}

void Program::rescore()
{
    scoreBothSlots(record);
    emit scoresChanged();
}

void Program::resetSlot(ExamSlot slot)
{
    ::resetSlot(record, slot);
    emit slotReset(slot);
}

void Program::readArchive(const QString& path, ExamSlot slot)
{
    ::readArchive(*this, path, slot);
}

void Program::manualComputation()
{
    manualEntry->manualComputation();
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
