#pragma once
// What a start finds of the examination in progress that an earlier run
// kept: the two files, each read for what it is, and which one is offered.
// Nothing here changes a file; the start decides what to move.
#include "record/recovery_file.h"

#include <QString>
#include <cstdint>
#include <optional>

// One of the two files as found at its name.
struct KeptFile {
    enum class Found {
        Missing,
        NotAFile,   // a link, a folder, a FIFO, a device: never opened
        Unreadable, // a file that holds no whole state
        Whole,
    };
    QString path;
    Found found = Found::Missing;
    // NotAFile: "link", "folder", "FIFO", "device" or "socket"; Unreadable:
    // readRecoveryFile's reason.
    QString reason;
    std::optional<RecoveryContent> content; // when Whole
};

// Looks at the name without following a link, then reads a regular file.
KeptFile inspectKeptFile(const QString& path);

// Two states of one examination: the same code and personal data.
bool sameExamination(const RecoveryContent& a, const RecoveryContent& b);

struct KeptExamination {
    KeptFile synced; // folyamatban.orx
    KeptFile fresh;  // folyamatban.friss

    // The newer whole file (the synced one of two equal numbers); nullptr
    // when neither is whole.
    const KeptFile* offered() const;
    // The other whole file when it holds another examination: it is set
    // aside, never replaced by the one offered.
    const KeptFile* foreign() const;
    // The highest sequence number among the whole files (0: none).
    std::uint64_t highestSequence() const;
};

KeptExamination findKeptExamination(const QString& path, const QString& freshPath);
