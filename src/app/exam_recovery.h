#pragma once
// Keeps the examination in progress on disk and offers it again at unlock
// after the program was stopped without the exit questions. The windows
// tell it what happened with one call each.
#include "record/kept_examination.h"
#include "record/recovery_file.h"
#include "state/program_state.h"

#include <functional>

class QWidget;

class ExamRecovery : public ExamProgress {
public:
    // `dialogParent` gives the window its questions stand over (none before
    // it is made); `subjectAnswering` tells whether the questionnaire is open.
    ExamRecovery(ProgramState& state, std::function<QWidget*()> dialogParent, std::function<bool()> subjectAnswering);

    // The questionnaire recorded an answer: from now on the examination is
    // in progress, and the file is written.
    void answerRecorded() override;
    // These rewrite the file while an examination is in progress.
    void stepped() override; // "&előző", "&következő"
    void personalDataClosed() override;
    void manualEntryDone() override;

    // The Own examination was written to an archive file.
    void saved() override;
    // The Own slot was filled from an archive file.
    void replaced() override;
    // Asks before an examination holding something unsaved is replaced;
    // false when the examiner keeps it.
    bool discardConfirmed() override;
    // "Új vizsgálat": the same, and the examination in progress is given up.
    bool newExaminationConfirmed() override;
    // The program ends through the exit questions.
    void ended() override;
    // The questionnaire closed with the password: a failure to keep the
    // examination while the subject answered is told now, once.
    void questionnaireClosed() override;

    // At unlock: the newer whole recovery file left by an earlier run is
    // offered for resuming, or put away into the archive folder. A link or
    // anything else that is no file, a spoilt file beside a whole one, and
    // another examination in the other file are set aside under names of
    // their own, and the examiner is told. When neither file is whole, they
    // are offered to be set aside; when they stay, no examination of this
    // run is kept in their place.
    void offerResume() override;

    const RecoveryState& state() const { return m_recoveryFiles; }

private:
    void keep();
    void tellFailure();
    void offer(const RecoveryContent& content, std::uint64_t sequence);
    void putAway(const RecoveryContent& content);
    void offerSetAside(const KeptExamination& kept);
    // Renames the entry to the first free set-aside name; returns it.
    QString setAside(const QString& path);
    void tell(const QString& message);

    ProgramState& m_state;
    std::function<QWidget*()> m_dialogParent;
    std::function<bool()> m_subjectAnswering;
    RecoveryState m_recoveryFiles; // m_state
};
