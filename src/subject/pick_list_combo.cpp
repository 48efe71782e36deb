#include "subject/pick_list_combo.h"

#include "common/accessible_names.h"
#include "common/reported.h"

#include <QAbstractItemView>

PickListCombo::PickListCombo(QWidget* parent)
    : QComboBox(parent)
{
    sayListByName(this);
    setEditable(true);
    // Typed texts are field values, never new list entries.
    setInsertPolicy(QComboBox::NoInsert);
}

void PickListCombo::replaceEntries(const QStringList& entries)
{
    const QString text = currentText();
    clear();
    addItems(entries);
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
    // Long entries show whole in the open list.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 20);
}

void PickListCombo::showPopup()
{
    // A list that cannot be read abandons the drop-down with the old entries.
    bool read = true;
    if (m_dropDown) {
        read = false;
        reported([&] {
            m_dropDown();
            read = true;
        });
    }
    if (read)
        QComboBox::showPopup();
}
