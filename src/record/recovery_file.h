#pragma once
// The examination in progress kept on disk, so that a crash, a power cut or
// a forced log-out loses no answer: the archive file's 8 lines, then the
// current item number and the subject's code (an archive's code is its
// name, and this file's name is always the same).
#include "record/archive_format.h"
#include "record/save_names.h"

#include <QByteArray>
#include <QString>
#include <array>

constexpr int RecoveryLineCount = ArchiveLineCount + 2;

struct RecoveryContent {
    ArchiveContent archive; // archive.code is always set
    int currentItem = 1;    // 1..128
};

QByteArray formatRecovery(const ArchiveContent& content, int currentItem, const QString& code);
// Decodes a recovery file; nullopt when line 9 is missing or no item
// number 1..128 (then it is no recovery file of ours). A missing code line
// reads as empty.
std::optional<RecoveryContent> parseRecovery(const QByteArray& bytes);
// Reads one; throws RuntimeError naming the path when it cannot be read or
// decoded.
RecoveryContent readRecoveryFile(const QString& path);

// Answered items (not AnswerNone) among the 128.
int answeredCount(const ArchiveContent& content);

// The archive name an interrupted examination is put away under: the save
// dialog's proposal, or, when that one is taken too (only ".or9" can be),
// the first free name of the ten; -1 when all ten are taken.
int freeProposedName(const std::array<bool, ProposedNameCount>& taken);

// Whether an examination is in progress, and the recovery file that keeps
// it. The file is only ever removed by this run when this run wrote it or
// resumed from it; one found at start and not read stays untouched.
class RecoveryState {
public:
    explicit RecoveryState(QString path);

    const QString& path() const { return m_path; }
    // Answers given since the examination was started, opened or saved.
    bool inProgress() const { return m_inProgress; }

    // An answer was recorded: the examination is in progress from now on.
    void answerRecorded() { m_inProgress = true; }
    // Writes the file while in progress (atomically). A failure is returned
    // once per examination, to be reported; afterwards it returns nothing
    // until the examination changes or a write succeeds.
    QString keep(const QByteArray& bytes);
    // The examination was written to an archive: the file goes.
    void saved();
    // The examination was given up ("Új vizsgálat" confirmed, normal exit).
    void discarded();
    // The Own examination was replaced by an opened archive, which is not in
    // progress until an answer changes. The file stays: it holds the
    // examination that was replaced.
    void replaced();
    // The examination in the file was taken up again (or put away, which
    // removes the file).
    void resumed();
    void putAway();
    // The file found at start could not be read: it is never written over
    // nor removed in this run, and every examination is told so once.
    void block(const QString& reason) { m_blocked = reason; }

private:
    void remove();

    QString m_path;
    QString m_blocked;
    bool m_inProgress = false;
    bool m_owned = false;
    bool m_failureReported = false;
};
