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
    , m_program(state)
{
    setObjectName(QStringLiteral("Irod"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Értelmezés"));
    setFont(courierNewFont(13));
    // Outer size 515 × 353: the client area below the caption and borders.
    resize(507, 322);
    move(392, 265);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    nameControl(Memo1, QStringLiteral("az értelmezés szövege"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->viewport()->setCursor(Qt::IBeamCursor);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void InterpretationWindow::openOctantText(int octant)
{
    const OctantText& text = octantText(octant);
    m_currentTextPath = m_program.paths().textFile(text.fileName);
    setWindowTitle(text.caption);
    loadText();
    showWindow();
}

void InterpretationWindow::showAnswerListing(int octant, ExamSlot slot)
{
    const OctantText& text = octantText(octant);
    const QString path = m_program.paths().textFile(AnswerListingFile);
    writeLines(path, answerListing(m_program.record(), slot, text.first, text.second), FileErrorStyle::InOut);
    m_currentTextPath = path;
    setWindowTitle(answerListingCaption(slot, text.first, text.second));
    loadText();
    showWindow();
}

void InterpretationWindow::loadText()
{
    const QStringList lines = readLines(m_currentTextPath, FileErrorStyle::Stream);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void InterpretationWindow::showWindow()
{
    show();
    raise();
    activateWindow();
}

void InterpretationWindow::FormActivate()
{
    if (!m_currentTextPath.isEmpty())
        loadText();
}

void InterpretationWindow::FormDeactivate()
{
    hide();
}

bool InterpretationWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        reported([this] { FormActivate(); });
    else if (event->type() == QEvent::WindowDeactivate)
        reported([this] { FormDeactivate(); });
    return handled;
}
