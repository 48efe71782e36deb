#pragma once
// What a window asks of another window, answered by the composition root
// (app/program.h), which alone knows the windows. Each request is answered
// before the call returns; a failure while answering is reported there and
// the asking window goes on.
//
// Which windows exist when: the main window is made at start-up; every
// other window is made hidden after the main window's first paint, or at
// the unlock if that comes first, and kept to the end. A request before
// then reaches nobody, which the locked main window never asks for.
#include <QString>
#include <functional>

struct ArchiveContent;
enum class ExamSlot : int;

class WindowRequests {
public:
    virtual ~WindowRequests() = default;

    virtual void showPersonalData() = 0;
    virtual void showMissingDataWarning() = 0;
    virtual void showQuestionnaire() = 0; // the background covers the screen first
    virtual void showManualEntry() = 0;
    virtual void showResults() = 0; // modal, or to the front when already open
    virtual void showResultsBeside() = 0; // without modality, beside the main window
    virtual void showPasswordChange() = 0;
    virtual void showAbout() = 0;
    virtual void showSaveNames() = 0;
    // Asks whether the file at `path` may be replaced; `replace` writes it.
    virtual void askReplace(const QString& path, const std::function<void()>& replace) = 0;
    virtual void showPasswordPrompt() = 0;
    virtual void editPickList(const QString& listMode) = 0;
    virtual void showDatePicker() = 0;
    virtual void showOctantText(int octant) = 0;
    virtual void showAnswerListing(int octant, ExamSlot slot) = 0;
    // An archive file was read for a slot and is to be loaded into it.
    virtual void loadArchive(const QString& path, const ArchiveContent& content, ExamSlot slot) = 0;
    // The program is being unlocked: the windows it could not reach are needed.
    virtual void createRemainingWindows() = 0;
    // The program was unlocked.
    virtual void programUnlocked() = 0;
};
