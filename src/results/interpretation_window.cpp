/*
 * A stay-on-top text window belonging to the results window. It shows either an octant's
 * interpretation file or an answer listing written just before. Each open call sets
 * m_currentTextPath and the title, loads that file into the read-only text area, and then shows,
 * raises and activates the window. Every later activation reloads the same file, and losing
 * activation hides the window, so it stays only while it has the focus.
 */
#include "results/interpretation_window.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/reported.h"
#include "state/program_state.h"
#include "common/window_fonts.h"
#include "common/file_reader.h"
#include "common/file_writer.h"
#include "results/octant_texts.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

InterpretationWindow::InterpretationWindow(ProgramState& state, QWidget* resultsWindow)
    // A window of the results window, so that it stays usable while that one
    // is shown modally.
    : QDialog(resultsWindow, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_state(state)
{
    setObjectName(QStringLiteral("Irod"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Értelmezés"));
    setFont(courierNewFont(13));
    // Outer size 515 × 353: the client area below the caption and borders.
    resize(507, 322);
    move(392, 265);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    nameControl(m_text, QStringLiteral("az értelmezés szövege"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->viewport()->setCursor(Qt::IBeamCursor);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, Qt::black);
    m_text->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

void InterpretationWindow::openOctantText(int octant)
{
    const OctantText& text = octantText(octant);
    // The path comes from the program state's texts folder and the file name in the octant table.
    m_currentTextPath = m_state.paths().textFile(text.fileName);
    setWindowTitle(text.caption);
    loadText();
    showWindow();
}

void InterpretationWindow::showAnswerListing(int octant, ExamSlot slot)
{
    const OctantText& text = octantText(octant);
    const QString path = m_state.paths().textFile(AnswerListingFile);
    // The listing goes through a file, so that loading and reloading on activation work the same
    // for both kinds of text.
    writeLines(path, answerListing(m_state.record(), slot, text.first, text.second), FileErrorStyle::InOut);
    m_currentTextPath = path;
    setWindowTitle(answerListingCaption(slot, text.first, text.second));
    loadText();
    showWindow();
}

void InterpretationWindow::loadText()
{
    // Each line read becomes one line of the text area.
    const QStringList lines = readLines(m_currentTextPath, FileErrorStyle::Stream);
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
}

void InterpretationWindow::showWindow()
{
    show();
    raise();
    activateWindow();
}

void InterpretationWindow::onActivated()
{
    // Before any text is opened the path is empty, so there is nothing to reload.
    if (!m_currentTextPath.isEmpty())
        loadText();
}

void InterpretationWindow::onDeactivated()
{
    hide();
}

bool InterpretationWindow::event(QEvent* event)
{
    // The base class handles the event first, and its result is returned unchanged, so these
    // reactions never hide the event from Qt.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        reported([this] { onActivated(); });
    else if (event->type() == QEvent::WindowDeactivate)
        reported([this] { onDeactivated(); });
    return handled;
}
