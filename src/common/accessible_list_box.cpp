/*
 * Answers Qt's accessibility questions for a drop-down list. Its name falls back to the shown
 * text, its value is the field's text or the current entry's text, and its open or closed state
 * follows whether the popup view is visible. Its children are the popup view and, when the list is
 * editable, the line edit. The show-menu and press actions both toggle the popup.
 */
#include "common/accessible_list_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

AccessibleListBox::AccessibleListBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox* AccessibleListBox::box() const
{
    return static_cast<QComboBox*>(widget());
}

QString AccessibleListBox::text(QAccessible::Text t) const
{
    // This is the field's text when the list is editable, else the current entry's text; Name and
    // Value both read it.
    const QString shown = box()->lineEdit() ? box()->lineEdit()->text() : box()->currentText();
    switch (t) {
    case QAccessible::Name: {
        // A list not yet named is said by what it shows, as Qt says it.
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() ? shown : name;
    }
    case QAccessible::Value:
        return shown;
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleListBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = box()->isEditable();
    s.expandable = true;
    // Expanded and collapsed both follow the popup view's visibility, so a screen reader sees the
    // list open or shut as it is drawn.
    s.expanded = box()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
}

int AccessibleListBox::childCount() const
{
    // Index 0 is always the popup view and index 1, the field, exists only for an editable list,
    // so childCount, child and indexOfChild agree.
    return box()->lineEdit() ? 2 : 1;
}

QAccessibleInterface* AccessibleListBox::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->lineEdit())
        return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
}

int AccessibleListBox::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object() == box()->view())
        return 0;
    if (box()->lineEdit() && child->object() == box()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface* AccessibleListBox::childAt(int x, int y) const
{
    QLineEdit* field = box()->lineEdit();
    // Only the field is found by position, tested against its rectangle in screen coordinates; any
    // other point gives no child.
    if (field && field->isVisible() && QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y))
        return QAccessible::queryAccessibleInterface(field);
    return nullptr;
}

QStringList AccessibleListBox::actionNames() const
{
    return QStringList { showMenuAction(), pressAction() } + QAccessibleWidget::actionNames();
}

void AccessibleListBox::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // A disabled list ignores both actions, neither opening nor closing.
    if (!box()->isEnabled())
        return;
    if (box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}
