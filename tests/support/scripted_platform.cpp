/*
 * Stands in for the program's Platform in tests. Each call is recorded in a public list or
 * counter, and its answer is taken from the front of a queue the test filled beforehand. An empty
 * queue means No, an empty name or a rejected window. The `meanwhile` step is run inside a
 * question box or save dialog, after the call is recorded. The printer is built on first use and
 * kept for the object's lifetime.
 */
#include "scripted_platform.h"

#include <utility>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrinter>

ScriptedPlatform::ScriptedPlatform() = default;
ScriptedPlatform::~ScriptedPlatform() = default;

void ScriptedPlatform::runMeanwhile()
{
    // std::exchange empties `meanwhile` before the step runs, so the step runs once; a step that
    // sets a new `meanwhile` leaves it for the next dialog.
    if (const auto step = std::exchange(meanwhile, {}))
        step();
}

bool ScriptedPlatform::askYesNo(QWidget*, const QString&, const QString& text, Preset preset)
{
    questions.append(text);
    questionPresets.append(preset);
    // The question is already recorded when the step runs, and its answer is taken afterwards.
    runMeanwhile();
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
}

void ScriptedPlatform::showMessage(QWidget*, const QString&, const QString& text)
{
    messages.append(text);
}

void ScriptedPlatform::showError(const QString&, const QString& text)
{
    errors.append(text);
}

QString ScriptedPlatform::openFileName(QWidget*, const QString& caption, const QString& folder,
                                       const QString& filter)
{
    // An open dialog has no preset name, so that slot of the recorded call stays empty.
    openFileCalls.append({ caption, folder, QString(), filter });
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
}

QString ScriptedPlatform::saveFileName(QWidget*, const QString& caption, const QString& folder,
                                       const QString& preset, const QString& filter, bool& replaceAgreed)
{
    saveFileCalls.append({ caption, folder, preset, filter });
    const QString answer = saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
    // The real dialog asked about a name taken when the user confirmed it.
    replaceAgreed = replaceAgreedBySaveDialog(answer);
    // Runs after the answer and the replace decision are fixed, so the step cannot change them.
    runMeanwhile();
    return answer;
}

bool ScriptedPlatform::printDialog(QWidget*, QPrinter&)
{
    ++printDialogCalls;
    return printDialogAnswer;
}

bool ScriptedPlatform::fontDialog(QWidget*, QFont& font, QColor& colour)
{
    ++fontDialogCalls;
    // Without a script the dialog counts as cancelled and leaves the font and colour as they were.
    return fontDialogScript ? fontDialogScript(font, colour) : false;
}

int ScriptedPlatform::execModal(QDialog& dialog)
{
    modalShown.append(dialog.objectName());
    // A script that only hides the window, or none at all, thus yields Rejected; accept() or
    // reject() overwrite it.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    dialog.activateWindow();
    // Lets the show and activation be handled before the script acts, so focus and key presses
    // reach the dialog.
    QApplication::processEvents();
    if (!modalScripts.isEmpty()) {
        // Scripts are used one per execModal, in order, so a script that opens another modal
        // window hands it the next script in the queue.
        const auto script = modalScripts.takeFirst();
        script(dialog);
    }
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

void ScriptedPlatform::shellOpen(const QString& path)
{
    shellOpened.append(path);
}

void ScriptedPlatform::setClipboardText(const QString& text)
{
    clipboard = text;
}

void ScriptedPlatform::beep()
{
    ++beeps;
}

QPrinter& ScriptedPlatform::printer()
{
    // Built once: pdfPath or printerQueue set after the first call no longer change the target.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!printerQueue.isEmpty()) {
            m_printer->setPrinterName(printerQueue);
        } else {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setOutputFileName(pdfPath.isEmpty() ? QDir::temp().filePath(QStringLiteral("ormix-test.pdf"))
                                                           : pdfPath);
        }
    }
    return *m_printer;
}
