#pragma once
// Everything that would block a test or touch the desktop goes through here:
// the program uses QtPlatform, tests a scripted one.
#include <QString>

class QColor;
class QDialog;
class QFont;
class QPrinter;
class QWidget;

// The save dialog's answer read as an agreement: the dialog asks before it
// accepts a taken name, so a chosen name that exists now (a dangling link
// included) was agreed to be replaced; an empty answer (cancelled) agrees
// to nothing.
bool replaceAgreedBySaveDialog(const QString& chosen);

class Platform {
public:
    virtual ~Platform() = default;

    // The button Enter presses in a question box.
    enum class Preset { Yes, No };
    // Question box with a question icon and Yes / No buttons; true for Yes.
    // A question whose "Yes" loses work presets "No".
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text, Preset preset = Preset::Yes) = 0;
    // Plain message box without an icon, with an OK button.
    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;
    // The stop-icon error box of the one error handler.
    virtual void showError(const QString& title, const QString& text) = 0;

    // File dialogs; an empty result means cancelled. `filter` is Qt style,
    // e.g. "Ormix vizsg. eredm. (*.or?)".
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // `preset` is the full path shown at first; no extension is added. The
    // dialog asks before it accepts a name that is taken: `replaceAgreed`
    // tells whether the chosen name was taken when the user confirmed it.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& preset, const QString& filter, bool& replaceAgreed) = 0;
    virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
    // The font dialog with its effects, colour included; both are preset
    // and, when the user confirms, replaced by the choice.
    virtual bool fontDialog(QWidget* parent, QFont& font, QColor& colour) = 0;

    // Shows one of our windows modally and returns its result code when it
    // has closed.
    virtual int execModal(QDialog& dialog) = 0;

    // Opens a document with its default application; failures are ignored.
    virtual void shellOpen(const QString& path) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void beep() = 0;

    // The system printer the report is drawn on.
    virtual QPrinter& printer() = 0;
};
