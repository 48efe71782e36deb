#pragma once
// The examination in progress kept on disk, so that a crash, a power cut or
// a forced log-out loses no answer: the archive file's 8 lines, then the
// current item number, the subject's code (an archive's code is its name,
// and this file's name is always the same) and the state's sequence number,
// which tells the newer of the two files kept. A file of an earlier program
// ends after the code: it reads with sequence number 0.
#include "record/archive_format.h"
#include "record/save_names.h"

#include <QDateTime>

#include "common/file_syncer.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

constexpr int RecoveryLineCount = ArchiveLineCount + 3;

struct RecoveryContent {
    ArchiveContent archive;     // archive.code is always set
    int currentItem = 1;        // 1..128
    std::uint64_t sequence = 0; // higher: written later
};

// One state of the examination, without its sequence number (the first 10
// lines); RecoveryState numbers the states it writes.
QByteArray formatRecovery(const ArchiveContent& content, int currentItem, const QString& code);
// The state's bytes with its sequence number: the whole file.
QByteArray numberedRecovery(const QByteArray& state, std::uint64_t sequence);
// Decodes a recovery file, only a whole one: every line ended by CR LF and
// nothing after the last; seven texts without control characters but the
// tab, line 7 "0", "1" or "2", line 8 exactly 128 answer digits, the item
// 1..128, and the sequence number (a file of an earlier program, without
// it, reads as 0). Anything else is nullopt, with `reason` set to "empty
// file", "incomplete file" (cut short) or "damaged file".
std::optional<RecoveryContent> parseRecovery(const QByteArray& bytes, QString* reason = nullptr);
// Reads one, never through a link and only a regular file; throws
// RuntimeError whose message is the bare reason when it cannot be read
// ("File access denied", "not a regular file", "link", ...) or is no whole
// examination in progress ("empty file", "incomplete file", "damaged file").
RecoveryContent readRecoveryFile(const QString& path);

// The name a recovery file that is not taken up is set aside under, in the
// same folder: "folyamatban-<yyyymmdd-hhmmss>.hibas" for the given local
// time, "folyamatban-<yyyymmdd-hhmmss>-<n>.hibas" for the n-th (n > 1) of
// one second.
QString setAsideName(const QDateTime& when, int n = 1);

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
    // The fresh copy beside it ("folyamatban.friss").
    const QString& freshPath() const { return m_freshPath; }
    // Answers given since the examination was started, opened or saved.
    bool inProgress() const { return m_inProgress; }

    // An answer was recorded: the examination is in progress from now on.
    void answerRecorded() { m_inProgress = true; }
    // Keeps the state's bytes (formatRecovery) while in progress, numbered
    // after every state written or found before, without waiting for the disk: the
    // fresh copy is replaced at once (in the system's cache), and a thread
    // of its own then writes the recovery file, syncs it before it renames
    // it into place and syncs the folder after. Bytes kept while that
    // thread writes are written next, the latest only. A failure is kept
    // until a later write succeeds.
    void keep(const QByteArray& bytes);
    // Why the examination in progress is not kept on disk as it stands: the
    // last write or sync failed, or the file found at start is in the way.
    // Empty when it is kept.
    QString failure() const;
    // failure(), once per examination: afterwards empty until the
    // examination changes or a write succeeds.
    QString failureToReport();
    // Waits until the last bytes kept are on the disk (or failed).
    void waitUntilSynced() const { m_syncer->waitUntilSynced(); }
    // The examination was written to an archive: the file goes.
    void saved();
    // The examination was given up ("Új vizsgálat" confirmed, normal exit).
    void discarded();
    // The Own examination was replaced by an opened archive, which is not in
    // progress until an answer changes. The examination it replaced was
    // given up (or saved): the files go, as at "Új vizsgálat".
    void replaced();
    // The examination in the file was taken up again (or put away, which
    // removes the file); `sequence` the highest number found at start.
    void resumed(std::uint64_t sequence);
    void putAway();
    // The file found at start could not be read: it is never written over
    // nor removed in this run, and every examination is told so once.
    void block(const QString& reason) { m_blocked = reason; }

private:
    void remove();

    QString m_path;
    QString m_freshPath;
    std::unique_ptr<FileSyncer> m_syncer;
    QString m_blocked;
    QString m_freshFailure;
    std::uint64_t m_sequence = 0;
    bool m_inProgress = false;
    bool m_owned = false;
    bool m_failureReported = false;
    unsigned long m_successesWhenReported = 0;
};
