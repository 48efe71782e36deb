#include "app/program.h"

#include "app/about_window.h"
#include "app/application.h"
#include "app/archive_commands.h"
#include "app/main_window.h"
#include "app/overwrite_dialog.h"
#include "app/password_change_dialog.h"
#include "app/password_store.h"
#include "app/save_name_dialog.h"
#include "common/file_reader.h"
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
#include <QScopedValueRollback>
#include <QTimer>
#include <functional>
#include <utility>

Program::Program(Platform& platform_, InstallPaths paths_, QStringList arguments)
    : m_state(platform_, std::move(paths_), *this)
    , commandLine(parseCommandLine(arguments))
    , m_recovery(std::make_unique<ExamRecovery>(
          m_state, [this]() -> QWidget* { return mainWindow.get(); },
          [this] { return questionnaire && questionnaire->isVisible(); }))
{
    m_state.setProgress(*m_recovery);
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
        app->setErrorSink([this](const QString& title, const QString& text) { m_state.platform().showError(title, text); });
    // A window that fails while it is created is reported; start-up goes on.
    reported([&] { mainWindow = std::make_unique<MainWindow>(m_state, commandLine.archive); });
    loadProgramPassword();
}

void Program::createRemainingWindows()
{
    if (m_remainingWindowsCreated)
        return;
    m_remainingWindowsCreated = true;
    if (mainWindow)
        reported([&] { mainWindow->buildToolBar(); });
    reported([&] { results = std::make_unique<ResultsWindow>(m_state); });
    reported([&] { questionnaire = std::make_unique<QuestionnaireWindow>(m_state); });
    // Stays over the results window it explains.
    reported([&] { interpretation = std::make_unique<InterpretationWindow>(m_state, results.get()); });
    reported([&] { missingDataWarning = std::make_unique<MissingDataWarning>(m_state); });
    reported([&] { personalData = std::make_unique<PersonalDataDialog>(m_state); });
    reported([&] { pickListEditor = std::make_unique<PickListEditor>(m_state); });
    reported([&] { passwordPrompt = std::make_unique<PasswordPrompt>(m_state); });
    reported([&] { manualEntry = std::make_unique<ManualEntryDialog>(m_state); });
    reported([&] { backgroundScreen = std::make_unique<BackgroundScreen>(m_state); });
    reported([&] { saveNameDialog = std::make_unique<SaveNameDialog>(m_state); });
    reported([&] { overwriteDialog = std::make_unique<OverwriteDialog>(m_state); });
    reported([&] { aboutWindow = std::make_unique<AboutWindow>(m_state); });
    reported([&] { datePicker = std::make_unique<DatePicker>(m_state); });
    reported([&] { passwordChange = std::make_unique<PasswordChangeDialog>(m_state); });
}

template <typename Window>
void Program::showModal(const std::unique_ptr<Window>& window)
{
    if (window) {
        QScopedValueRollback<int> open(m_modalDepth, m_modalDepth + 1);
        m_state.platform().execModal(*window);
    }
}

// Each request is answered inside the call that asks, with the window made
// for it; a failure is reported where the request is answered.

void Program::showPersonalData()
{
    reported([this] { showModal(personalData); });
}

void Program::showMissingDataWarning()
{
    reported([this] { showModal(missingDataWarning); });
}

void Program::showQuestionnaire()
{
    reported([this] {
        if (backgroundScreen)
            backgroundScreen->showCovering();
        // It resumes at currentItem and closes the background screen itself.
        showModal(questionnaire);
    });
}

void Program::showManualEntry()
{
    reported([this] { showModal(manualEntry); });
}

void Program::showResults()
{
    reported([this] {
        // Open without modality after manual entry: it cannot be shown
        // modally a second time, so it comes to the front.
        if (results && results->isVisible()) {
            results->raise();
            results->activateWindow();
            return;
        }
        showModal(results);
    });
}

void Program::showPasswordChange()
{
    reported([this] { showModal(passwordChange); });
}

void Program::showAbout()
{
    reported([this] { showModal(aboutWindow); });
}

void Program::showSaveNames()
{
    reported([this] { showModal(saveNameDialog); });
}

void Program::askReplace(const QString& path, const std::function<void()>& replace)
{
    reported([&] {
        if (!overwriteDialog)
            return;
        overwriteDialog->setTarget(path, replace);
        QScopedValueRollback<int> open(m_modalDepth, m_modalDepth + 1);
        m_state.platform().execModal(*overwriteDialog);
        overwriteDialog->setTarget(QString(), {});
    });
}

void Program::showPasswordPrompt()
{
    reported([this] { showModal(passwordPrompt); });
}

void Program::editPickList(const QString& listMode)
{
    reported([&] {
        if (!pickListEditor)
            return;
        pickListEditor->setListMode(listMode);
        QScopedValueRollback<int> open(m_modalDepth, m_modalDepth + 1);
        m_state.platform().execModal(*pickListEditor);
    });
}

void Program::showDatePicker()
{
    reported([this] { showModal(datePicker); });
}

void Program::showOctantText(int octant)
{
    reported([&] {
        if (interpretation)
            interpretation->openOctantText(octant);
    });
}

void Program::showAnswerListing(int octant, ExamSlot slot)
{
    reported([&] {
        if (interpretation)
            interpretation->showAnswerListing(octant, slot);
    });
}

void Program::loadArchive(const QString& path, const ArchiveContent& content, ExamSlot slot)
{
    reported([&] { ::loadArchive(m_state, path, content, slot); });
}

void Program::programUnlocked()
{
    // An examination left unfinished is offered first: the command line's
    // archive and the files handed over while locked wait behind its
    // question, and open like "Megnyit" (asking before they replace a
    // resumed examination).
    reported([this] { recovery().offerResume(); });
    if (!commandLine.archive.isEmpty())
        m_waiting.push_front({ commandLine.archive, {}, true });
    openHandedOver();
}

void Program::loadProgramPassword()
{
    bool passwordLoaded = false;
    reported([&] {
        m_state.setProgramPassword(QString());
        m_state.setProgramPassword(::loadPassword(m_state.paths().standardDat()));
        passwordLoaded = true;
    });
    // Without a readable store the command-line password is not applied.
    // It unlocks at once, and the unlock makes the remaining windows.
    if (passwordLoaded && commandLine.hasPassword && mainWindow)
        reported([&] { mainWindow->passwordField()->setText(commandLine.password); });
}

void Program::rescore()
{
    ::rescore(m_state);
}

namespace {

// More files than a clinic hands over at once: beyond them a second start
// is refused, and this copy holds no more.
constexpr std::size_t WaitingLimit = 16;
const char TooManyWaiting[] = "too many files are waiting to be opened";

// The reason a file could not be read, in the runtime's words, without
// the "Cannot open file" its message may start with.
QString readFailureReason(const RuntimeError& error)
{
    if (const auto* refused = dynamic_cast<const FileRefusedError*>(&error))
        return refused->reason();
    return error.message();
}

QString cannotOpenText(const QString& path, const QString& reason)
{
    return QStringLiteral("ORMIX: A fájl nem nyitható meg: %1 (%2).").arg(nativePath(path), reason);
}

} // namespace

QString Program::handOverRefusal(const QStringList& arguments) const
{
    const QString archive = parseCommandLine(arguments).archive;
    if (archive.isEmpty())
        return {};
    if (m_waiting.size() >= WaitingLimit)
        return QLatin1String(TooManyWaiting);
    try {
        readFileBytes(archive, FileErrorStyle::InOut);
    } catch (const RuntimeError& error) {
        return readFailureReason(error);
    }
    return {};
}

void Program::handOver(const QStringList& arguments, const QString& refusal)
{
    const bool answering = questionnaire && questionnaire->isVisible();
    if (mainWindow && !answering) {
        mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
        mainWindow->raise();
        mainWindow->activateWindow();
    }
    const QString archive = parseCommandLine(arguments).archive;
    // Refused for the number waiting: its sender was told, and nothing of
    // it is kept.
    if (archive.isEmpty() || refusal == QLatin1String(TooManyWaiting) || m_waiting.size() >= WaitingLimit)
        return;
    m_waiting.push_back({ archive, refusal, false });
    openHandedOver();
}

bool Program::somethingOpen() const
{
    return (questionnaire && questionnaire->isVisible()) || QApplication::activeModalWidget() || m_modalDepth > 0;
}

void Program::openHandedOver()
{
    if (m_waiting.empty() || !mainWindow || !mainWindow->unlocked() || m_openingWaiting)
        return; // the unlock opens them, or the turn under way takes them
    // Not in front of the subject, and not under a dialog the examiner has
    // open: they wait until it has closed.
    if (somethingOpen()) {
        if (!std::exchange(m_retryPlanned, true))
            QTimer::singleShot(200, this, [this] {
                m_retryPlanned = false;
                reported([this] { openHandedOver(); });
            });
        return;
    }
    QScopedValueRollback<bool> opening(m_openingWaiting, true);
    // Each one's questions and dialogs have closed before the next comes.
    while (!m_waiting.empty()) {
        const WaitingFile file = m_waiting.front();
        m_waiting.pop_front();
        reported([&] { openWaiting(file); });
    }
}

void Program::openWaiting(const WaitingFile& file)
{
    if (!file.refusal.isEmpty()) {
        m_state.platform().showError(OrmixApplication::title(), cannotOpenText(file.path, file.refusal));
        return;
    }
    // Asked like "Új vizsgálat": given up, the examination in progress is
    // not kept on disk any longer.
    if (!recovery().newExaminationConfirmed())
        return;
    try {
        if (file.commandLine)
            mainWindow->openOwnArchive(file.path);
        else
            mainWindow->openChosenArchive(file.path);
    } catch (const InOutError& error) {
        // Gone or changed since it was handed over: named with its path.
        m_state.platform().showError(OrmixApplication::title(), cannotOpenText(file.path, readFailureReason(error)));
    }
}

void Program::showResultsBeside()
{
    if (results) {
        results->show();
        results->raise();
        results->activateWindow();
    }
}
