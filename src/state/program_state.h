#pragma once
// What every window may know of the program: the examination record, the
// program-wide flags, the install paths and the platform seam. It includes
// no window header. Its signals announce a change, which each window that
// shows it follows by itself, or ask for something that belongs to another
// window, which the program (app/program.h) makes and connects.
//
// Which windows exist when: the main window is made at start-up; every
// other window is made hidden after the main window's first paint, or at
// the unlock if that comes first, and kept to the end. A request before
// then reaches nobody, which the locked main window never asks for.
#include "common/install_paths.h"
#include "common/platform.h"
#include "record/archive_format.h"
#include "record/exam_record.h"
#include "record/personal_data.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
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
    ProgramState(Platform& platform, InstallPaths paths);
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    Platform& platform;
    const InstallPaths paths;

    ExamRecord record;
    QString programPassword;
    bool passwordAccepted = false;
    bool savedByProposal = false;
    // A write that failed in the proposal dialogs, with nothing saved after
    // it; empty once a save succeeds.
    QString proposalFailure;
    // What the personal data dialog shows, as it last left it (a reset, an
    // archive read, its closing): the archive file's lines 4 to 7, the
    // subject's code and the report's heading come from here.
    PersonalData shownPersonal;
    // The manual entry dialog's eight fields as it shows them, in octant
    // order: the only store of octant scores typed by hand.
    std::array<QString, OctantCount> manualFields;

    // The font the printed report uses and its colour (the header's colour);
    // "Betűtípus" changes both. The font is looked up when first asked for:
    // finding the face asks the whole font database.
    const QFont& printerFont() const;
    void setPrinterFont(const QFont& font) { m_printerFont = font; }
    QColor printerFontColour = Qt::black;

    // The slot reset of "Új vizsgálat" and of loading an archive: the record,
    // then slotReset (for Own the personal data dialog empties its controls).
    // The Own examination then holds nothing unsaved.
    void resetSlot(ExamSlot slot);

    // Whether the Own examination holds something no archive file has: an
    // answer, octant scores typed by hand, or personal data entered since
    // it was last reset, opened or saved. The one rule of every question
    // before it is replaced.
    bool ownUnsaved() const { return m_ownUnsaved; }
    // An answer, manual scores or personal data went into the Own examination.
    void markOwnChanged() { m_ownUnsaved = true; }
    // The Own examination was written to an archive file.
    void markOwnSaved() { m_ownUnsaved = false; }

    // The examination in progress kept on disk.
    ExamProgress& progress() { return *m_progress; }
    void setProgress(ExamProgress& progress) { m_progress = &progress; }

signals:
    // Changes.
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
    // The date picker's date was taken, as the examination date's text.
    void examDatePicked(const QString& text);
    // The main window's caption says what was last done with the record.
    void captionChanged(const QString& caption);
    // The questionnaire has closed.
    void questionnaireClosed();

    // Requests; each is answered before the emit returns.
    void personalDataRequested();
    void missingDataWarningRequested();
    void questionnaireRequested(); // the background covers the screen first
    void manualEntryRequested();
    void resultsRequested(); // modal, or to the front when already open
    void resultsBesideRequested(); // without modality, beside the main window
    void passwordChangeRequested();
    void aboutRequested();
    void saveNamesRequested();
    // Asks whether the file at `path` may be replaced; `replace` writes it.
    void replaceRequested(const QString& path, const std::function<void()>& replace);
    void passwordPromptRequested();
    void pickListEditRequested(const QString& listMode);
    void datePickerRequested();
    void octantTextRequested(int octant);
    void answerListingRequested(int octant, ExamSlot slot);
    // An archive file was read for a slot and is to be loaded into it.
    void archiveLoadRequested(const QString& path, const ArchiveContent& content, ExamSlot slot);
    // The program was unlocked: the windows it could not reach are needed.
    void remainingWindowsNeeded();
    void unlocked();

private:
    mutable std::optional<QFont> m_printerFont;
    ExamProgress* m_progress = nullptr;
    bool m_ownUnsaved = false;
};
