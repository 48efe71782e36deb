#pragma once
// The one Program object of a process: the state every window may know
// (state/program_state.h), the windows, made in their fixed order and kept
// to the end, and the connections that answer the windows' requests.
#include "app/command_line.h"
#include "app/exam_recovery.h"
#include "state/program_state.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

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

// It holds the shared state; the windows are given the state, never the
// Program.
class Program : public QObject, public WindowRequests {
    Q_OBJECT
public:
    Program(Platform& platform, InstallPaths paths, QStringList arguments);
    ~Program() override;

    // Start-up after the application object exists: creates the windows in
    // their fixed order, loads the program password and applies a password
    // given on the command line. Failures are reported and start-up goes on.
    void start();
    // The same start-up, but only the main window is created now; the other
    // windows follow once it has first been painted and the events that came
    // with the paint are handled (the locked main window reaches none of
    // them), or at the unlock if that comes first.
    void startWithMainWindow();
    // The main window's tool bar, then the windows after the main window,
    // in their order; once only.
    void createRemainingWindows() override;

    void rescore();

    // What every window may know of the program.
    ProgramState& state() { return m_state; }
    const ProgramState& state() const { return m_state; }

    // The examination in progress kept on disk; the windows report to it.
    ExamRecovery& recovery() { return *m_recovery; }

    // The results window without modality, so the main window stays usable
    // beside it.
    void showResultsBeside() override;

    // The windows' requests (state/window_requests.h), each answered with
    // the window made for it; a failure is reported here.
    void showPersonalData() override;
    void showMissingDataWarning() override;
    void showQuestionnaire() override;
    void showManualEntry() override;
    void showResults() override;
    void showPasswordChange() override;
    void showAbout() override;
    void showSaveNames() override;
    void askReplace(const QString& path, const std::function<void()>& replace) override;
    void showPasswordPrompt() override;
    void editPickList(const QString& listMode) override;
    void showDatePicker() override;
    void showOctantText(int octant) override;
    void showAnswerListing(int octant, ExamSlot slot) override;
    void loadArchive(const QString& path, const ArchiveContent& content, ExamSlot slot) override;
    void programUnlocked() override;

    // What a second start is answered before it hands its command line
    // over: why its file will not be opened (it cannot be read, or too many
    // wait already), in the runtime's words; empty when it will be.
    QString handOverRefusal(const QStringList& arguments) const;
    // A second start on this install folder handed its command line over
    // (`refusal` as handOverRefusal() answered it): the main window comes to
    // the front (not over the questionnaire), and its file waits behind
    // those handed over before it. Each opens in turn as "Megnyit" opens
    // one, with its own questions, or is named in a message box when it
    // could not be read: after the unlock, and once the questionnaire and
    // the dialogs open have closed.
    void handOver(const QStringList& arguments, const QString& refusal = {});
    // Opens the waiting files, one after another, while nothing the examiner
    // or the subject has open is in the way.
    void openHandedOver();

private:
    // Made first and gone last: every window holds a reference to it.
    ProgramState m_state;

public:
    const CommandLine commandLine;

    // Windows, in creation order; created hidden at start-up and kept to the
    // end. Only the main window exists before the remaining ones are made.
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
    // The main window, the program password and a password given on the
    // command line (which unlocks at once).
    void createMainWindow();
    void loadProgramPassword();
    // Shows one of the windows modally, if it was made.
    template <typename Window>
    void showModal(const std::unique_ptr<Window>& window);

    // A file that waits to be opened: handed over, or the command line's.
    struct WaitingFile {
        QString path;
        QString refusal; // why it cannot be opened, told when its turn comes
        bool commandLine = false;
    };
    // The questionnaire, or a dialog or message box, is open.
    bool somethingOpen() const;
    void openWaiting(const WaitingFile& file);

    std::deque<WaitingFile> m_waiting; // in the order they came
    bool m_openingWaiting = false;
    bool m_retryPlanned = false;
    int m_modalDepth = 0; // our windows shown modally now
    bool m_remainingWindowsCreated = false;

    std::unique_ptr<ExamRecovery> m_recovery;
};
