#pragma once
// The platform seam for tests: answers come from queues the test fills, and
// every call is recorded for the test to check.
#include "common/platform.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;

    // Question boxes: answers taken in order (No when the queue is empty);
    // the texts asked are recorded.
    QList<bool> yesNoAnswers;
    QStringList questions;
    // The button each question presets, in the order asked.
    QList<Preset> questionPresets;
    QStringList messages;
    // Error boxes: the texts shown (with their full stop).
    QStringList errors;

    struct FileDialogCall {
        QString caption, folder, preset, filter;
    };
    // File dialogs: answers in order ("" = cancel, also when the queue is empty).
    QStringList openFileAnswers;
    QStringList saveFileAnswers;
    QList<FileDialogCall> openFileCalls;
    QList<FileDialogCall> saveFileCalls;

    bool printDialogAnswer = false;
    int printDialogCalls = 0;
    // Called with the preset font and colour; returns whether the user
    // confirmed (the script changes them as the user would).
    std::function<bool(QFont&, QColor&)> fontDialogScript;
    int fontDialogCalls = 0;

    // Modal windows: each execModal runs the next script with the shown
    // window; the script acts on it like a user and normally closes it. A
    // window still open afterwards is hidden. Without a script it is hidden
    // at once (the user closed it).
    QList<std::function<void(QDialog&)>> modalScripts;
    QStringList modalShown; // object names, in order

    // Run once, while the next question box or file dialog is open: what
    // another process does while the user reads it.
    std::function<void()> meanwhile;

    QStringList shellOpened;
    QString clipboard;
    int beeps = 0;

    bool askYesNo(QWidget* parent, const QString& title, const QString& text, Preset preset = Preset::Yes) override;
    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
    void showError(const QString& title, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& preset, const QString& filter, bool& replaceAgreed) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    bool fontDialog(QWidget* parent, QFont& font, QColor& colour) override;
    int execModal(QDialog& dialog) override;
    void shellOpen(const QString& path) override;
    void setClipboardText(const QString& text) override;
    void beep() override;
    QPrinter& printer() override;

    // Prints go to this PDF file unless a test sets another target.
    QString pdfPath;
    // Or, when set, to this system printer queue, as the program's own
    // printer does once the print dialog has chosen it.
    QString printerQueue;

private:
    void runMeanwhile();

    std::unique_ptr<QPrinter> m_printer;
};
