#pragma once
// What every window may know of the program: the examination record, the
// program-wide flags, the install paths and the platform seam. It includes
// no window header. Its data is read through const getters and changed
// through the operations below. An operation that changes what another
// window shows emits its change signal, and each window that shows it
// follows by itself; the others say why none is needed. A few signals are
// events with nothing stored, emitted where they happen. What belongs to
// another window is asked of requests() (state/window_requests.h).
#include "common/install_paths.h"
#include "common/platform.h"
#include "record/archive_format.h"
#include "record/exam_record.h"
#include "record/personal_data.h"
#include "state/window_requests.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The examination in progress kept on disk: the windows tell it what
// happened with one call each.
class ExamProgress {
public:
    virtual ~ExamProgress() = default;
    // The questionnaire recorded an answer: from now on the examination is
    // in progress, and the file is written.
    virtual void answerRecorded() = 0;
    // These rewrite the file while an examination is in progress.
    virtual void stepped() = 0; // "&előző", "&következő"
    virtual void personalDataClosed() = 0;
    virtual void manualEntryDone() = 0;
    // The Own examination was written to an archive file.
    virtual void saved() = 0;
    // The Own slot was filled from an archive file.
    virtual void replaced() = 0;
    // Every command that replaces the Own examination asks this first: when
    // it holds something not saved, whether it may be given up; false when
    // the examiner keeps it. Nothing changes either way.
    virtual bool discardConfirmed() = 0;
    // "Új vizsgálat": discardConfirmed(), and the examination in progress is
    // given up at once when it may be.
    virtual bool newExaminationConfirmed() = 0;
    // The program ends through the exit questions.
    virtual void ended() = 0;
    // The questionnaire closed with the password.
    virtual void questionnaireClosed() = 0;
    // At unlock: a recovery file left by an earlier run is offered.
    virtual void offerResume() = 0;
};

class ProgramState : public QObject {
    Q_OBJECT
public:
    ProgramState(Platform& platform, InstallPaths paths, WindowRequests& requests);
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    Platform& platform() const { return m_platform; }
    const InstallPaths& paths() const { return m_paths; }
    // Another window's part, answered by the program (app/program.h).
    WindowRequests& requests() const { return m_requests; }

    // The examination record: read here, changed by the operations below.
    const ExamRecord& record() const { return m_record; }

    // The two personal data of the Own examination:
    // - recordedPersonal: what the record holds, as the personal data dialog
    //   last closed or an archive file was read (lines 1 to 6 of the file,
    //   the code and the sex kept): the archive's lines 1 to 3, the names
    //   a save proposes, the results window's name and topic, the recovery
    //   file's question come from here.
    // - dialogPersonal: what the personal data dialog shows, as it last left
    //   it (a reset, an archive read, a change of a control): the archive
    //   file's lines 4 to 7, the subject's files in the results window, the
    //   questionnaire's missing-data check and the report's heading come
    //   from here.
    const PersonalData& recordedPersonal() const { return m_record.personal; }
    const PersonalData& dialogPersonal() const { return m_dialogPersonal; }

    const QString& programPassword() const { return m_programPassword; }
    bool passwordAccepted() const { return m_passwordAccepted; }
    bool savedByProposal() const { return m_savedByProposal; }
    // A write that failed in the proposal dialogs, with nothing saved after
    // it; empty once a save succeeds.
    const QString& proposalFailure() const { return m_proposalFailure; }
    // The manual entry dialog's eight fields as it shows them, in octant
    // order: the only store of octant scores typed by hand.
    const std::array<QString, OctantCount>& manualFields() const { return m_manualFields; }

    // The font the printed report uses and its colour (the header's colour);
    // "Betűtípus" changes both. The font is looked up when first asked for:
    // finding the face asks the whole font database.
    const QFont& printerFont() const;
    const QColor& printerFontColour() const { return m_printerFontColour; }

    // Whether the Own examination holds something no archive file has: an
    // answer, octant scores typed by hand, or personal data entered since
    // it was last reset, opened or saved. The one rule of every question
    // before it is replaced. The operations that change the examination
    // keep it (recordAnswer, setScoreSource, setRecordedPersonal,
    // markOwnResumed set it; resetSlot and markOwnSaved clear it).
    bool ownUnsaved() const { return m_ownUnsaved; }

    // The examination in progress kept on disk.
    ExamProgress& progress() { return *m_progress; }
    void setProgress(ExamProgress& progress) { m_progress = &progress; }

    // Operations on the record.
    // The slot reset of "Új vizsgálat" and of loading an archive: the record,
    // then slotReset (for Own the personal data dialog empties its controls).
    // The Own examination then holds nothing unsaved.
    void resetSlot(ExamSlot slot);
    // Fills the slot, reset just before, from an archive file read at `path`:
    // for Own its personal data (lines 1 to 6; the code and the sex stay),
    // then slotLoaded, then the answers. Scores are left to a rescoring,
    // which announces them.
    void loadSlot(ExamSlot slot, const QString& path, const ArchiveContent& content);
    // The Own examination as the archive writer stores it: lines 1 to 3 from
    // recordedPersonal, 4 to 7 from dialogPersonal, then the Own answers.
    ArchiveContent ownArchiveContent() const;
    // The Own examination was written to this archive file: nothing is
    // unsaved any more; ownArchiveWritten.
    void markOwnSaved(const QString& path);
    // The Own examination was taken up again from the recovery file: it is
    // in no archive file, so it is unsaved.
    void markOwnResumed() { m_ownUnsaved = true; }
    // The questionnaire's item texts, segments and answers of both slots.
    // No signal: set once, as the questionnaire is made, before any window
    // shows an item.
    void setItems(const std::array<std::array<ItemRecord, ItemCount>, 2>& items);
    // An answer to Own item n (1..128); the Own examination is unsaved. No
    // signal: while the subject answers only the questionnaire shows the
    // answers, and it gave this one; the other windows show them through the
    // scores (scoresChanged) or read them when they open.
    void recordAnswer(int n, std::uint8_t answer);
    // The questionnaire's item. No signal: the questionnaire alone shows it
    // and moves it.
    void setCurrentItem(int n);
    // Where the Own scores come from. Scores typed by hand ("kez") are the
    // examination's own and make it unsaved. No signal: the scores set after
    // it announce the change (scoresChanged, indicesChanged).
    void setScoreSource(const QString& source);
    // Scores of both slots computed from the answers: scoresChanged.
    void setScores(const std::array<SlotScores, 2>& scores);
    // Own octant scores typed by hand: indicesChanged when all were taken;
    // a field that failed keeps the ones taken before it, unannounced (its
    // error is shown, and the results window rereads them when it is next
    // activated). Not a change of the examination: the results window runs
    // it again on each activation.
    void setOwnScoresByHand(const SlotScores& scores, bool complete);
    // The personal data dialog closed with these: topicChanged. `typed`:
    // the examiner changed a field while it was open, which the Own
    // examination then holds unsaved.
    void setRecordedPersonal(const PersonalData& personal, bool typed);
    // The record's sex alone, as the personal data dialog starts it. No
    // signal: it is set before any window shows the record.
    void setRecordedSex(Sex sex);

    // Operations on the rest. None emits a signal: each value is shown only
    // by the window that sets it (the personal data and manual entry
    // dialogs, the password dialogs, the save proposal, the font dialog), and
    // the others read it when they act on it (saving, printing, the
    // questionnaire's close, the results window's activation).
    void setDialogPersonal(const PersonalData& personal);
    void setManualField(int octant, const QString& text);
    void setProgramPassword(const QString& password) { m_programPassword = password; }
    void setPasswordAccepted(bool accepted) { m_passwordAccepted = accepted; }
    void setSavedByProposal(bool saved) { m_savedByProposal = saved; }
    void setProposalFailure(const QString& failure) { m_proposalFailure = failure; }
    void setPrinterFont(const QFont& font) { m_printerFont = font; }
    void setPrinterFontColour(const QColor& colour) { m_printerFontColour = colour; }

signals:
    // Change signals, emitted by the operations above.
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
    // The personal data dialog closed with this topic of the examination.
    void topicChanged(const QString& topic);

    // Events: nothing is stored; the code where it happens emits them.
    // The date picker's date was taken, as the examination date's text
    // (the date picker).
    void examDatePicked(const QString& text);
    // The main window's caption says what was last done with the record
    // (saving, resuming).
    void captionChanged(const QString& caption);
    // The questionnaire has closed (the questionnaire).
    void questionnaireClosed();

private:
    // Tests set up an examination in the record directly (tests/support).
    friend struct ProgramStateTestAccess;

    Platform& m_platform;
    const InstallPaths m_paths;
    WindowRequests& m_requests;

    ExamRecord m_record;
    PersonalData m_dialogPersonal;
    QString m_programPassword;
    bool m_passwordAccepted = false;
    bool m_savedByProposal = false;
    QString m_proposalFailure;
    std::array<QString, OctantCount> m_manualFields;
    mutable std::optional<QFont> m_printerFont;
    QColor m_printerFontColour = Qt::black;
    ExamProgress* m_progress = nullptr;
    bool m_ownUnsaved = false;
};
