#pragma once
// The folder the hand-over socket lives in: one that only its user can
// enter, so no other user can take the socket's name first or reach it.
#include <QString>

struct HandOverFolder {
    QString path;   // the folder, without a trailing separator
    QString refusal; // why it may not be used (in English, for standard error); empty when it may
    QString refusalHungarian; // the same for a message box
};

// $XDG_RUNTIME_DIR when set, else "ormix-<uid>" in the temporary folder,
// made with mode 0700 when missing. Either is used only when it is a real
// folder (not a link) owned by this user with mode exactly 0700.
HandOverFolder handOverFolder();

// The check alone, for a folder that exists: the refusal, or empty.
QString handOverFolderRefusal(const QString& path);
