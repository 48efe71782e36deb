#include "results/results_controls.h"

#include "common/reported.h"

#include <QAbstractPrintDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

KeyChoiceList::KeyChoiceList(QWidget* parent, std::function<void()> chosen)
    : QListWidget(parent)
    , m_chosen(std::move(chosen))
{
}

void KeyChoiceList::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter)
        event->accept(); // not on to the window's buttons
    if (enter || currentRow() != before)
        reported(m_chosen);
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(0, 0, 0, 0);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

QLineEdit* addField(QWidget* parent, const char* name, QRect geometry)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    return field;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

bool isStandardDialog(const QWidget* window)
{
    return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QFileDialog*>(window)
        || qobject_cast<const QFontDialog*>(window) || qobject_cast<const QAbstractPrintDialog*>(window);
}

