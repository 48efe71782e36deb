/*
 * KeyChoiceList lets the base list handle each key, then calls its callback when the key moved the
 * current row or was Enter; isStandardDialog tests a window's Qt dialog type.
 */
#include "results/results_controls.h"

#include "common/reported.h"

#include <QAbstractPrintDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <utility>

KeyChoiceList::KeyChoiceList(QWidget* parent, std::function<void()> chosen)
    : QListWidget(parent)
    , m_chosen(std::move(chosen))
{
}

void KeyChoiceList::keyPressEvent(QKeyEvent* event)
{
    // Taken before the base class moves the row, so Down on the last entry leaves it unchanged and
    // calls nothing.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter)
        event->accept(); // not on to the window's buttons
    if (enter || currentRow() != before)
        reported(m_chosen);
}

bool isStandardDialog(const QWidget* window)
{
    return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QFileDialog*>(window)
        || qobject_cast<const QFontDialog*>(window) || qobject_cast<const QAbstractPrintDialog*>(window);
}

