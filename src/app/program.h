#pragma once
// The one Program object of a process: the examination record, the
// program-wide flags, the install paths, the platform seam and every window.
// What changes in the record is announced by its signals, and every window
// that shows it updates itself.
#include "app/command_line.h"
#include "app/exam_recovery.h"
#include "common/install_paths.h"
#include "record/archive_format.h"
#include "record/exam_record.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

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

class Program : public QObject {
    Q_OBJECT
public:
    Program(Platform& platform, InstallPaths paths, QStringList arguments);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up after the application object exists: creates the windows in
    // their fixed order, loads the program password and applies a password
    // given on the command line. Failures are reported and start-up goes on.
    void start();
    // The same start-up, but only the main window is created now; the other
    // windows follow once it has first been painted and the events that came
    // with the paint are handled (the locked main window reaches none of
    // them), or at the unlock if that comes first. `beforeFirstText` is
    // called while the main window is made, before its first text is laid out.
    void startWithMainWindow(const std::function<void()>& beforeFirstText = {});
    // The main window's tool bar, then the windows after the main window,
    // in their order; once only.
    void createRemainingWindows();

    // The slot reset of "Új vizsgálat" and of loading an archive: the record,
    // then slotReset (for Own the personal data dialog empties its controls).
    void resetSlot(ExamSlot slot);

    // Every rescoring from answers: the fixed scoring sequence over both
    // slots, then scoresChanged (the results window shows the new scores).
    void rescore();

    // The examination in progress kept on disk; the windows report to it.
    ExamRecovery& recovery() { return *m_recovery; }

    // Loads an archive file into a slot: the command behind the results
    // window's "Saját", "Vendég" and its list of the subject's files.
    void readArchive(const QString& path, ExamSlot slot);
    // The manual entry dialog's computation: its fields are the only store
    // of octant scores typed by hand.
    void manualComputation();
    // The results window without modality, so the main window stays usable
    // beside it.
    void showResultsBeside();

    // A second start on this install folder handed its command line over:
    // the main window comes to the front (not over the questionnaire), and
    // its file opens as one of this copy's command line would now: at the
    // unlock, after the questionnaire and the dialogs open now have closed,
    // or at once, as "Megnyit" opens it.
    void handOver(const QStringList& arguments);
    // The file handed over last, opened like "Megnyit" once the program is
    // unlocked and nothing the examiner or the subject has open is in the way.
    void openHandedOver();

    Platform& platform;
    const InstallPaths paths;
    const CommandLine commandLine;

    ExamRecord record;
    QString programPassword;
    bool passwordAccepted = false;
    bool savedByProposal = false;
    // The font the printed report uses and its colour (the header's colour);
    // "Betűtípus" changes both. The font is looked up when first asked for:
    // finding the face asks the whole font database.
    const QFont& printerFont() const;
    void setPrinterFont(const QFont& font) { m_printerFont = font; }
    QColor printerFontColour = Qt::black;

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

signals:
    // The record's part of a slot reset is done.
    void slotReset(ExamSlot slot);
    // An archive file was read into a slot: for Own the record holds its
    // personal data; the answers are stored and scored after this.
    void slotLoaded(ExamSlot slot, const QString& path, const ArchiveContent& content);
    // The Own examination was written to this archive file.
    void ownArchiveWritten(const QString& path);
    // Both slots were rescored from their answers.
    void scoresChanged();
    // A slot's indices changed without a rescoring (octant scores typed by hand).
    void indicesChanged(ExamSlot slot);

private:
    // The main window, the program password and a password given on the
    // command line (which unlocks at once).
    void createMainWindow(const std::function<void()>& beforeFirstText = {});
    void loadProgramPassword();


    QString m_handedOver; // waiting to be opened
    mutable std::optional<QFont> m_printerFont;
    bool m_remainingWindowsCreated = false;

    std::unique_ptr<ExamRecovery> m_recovery;
};
