#include "questionnaire/item_announcement.h"

#include "common/accessible_names.h"
#include "questionnaire/answering.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

QString itemAnnouncement(const ItemDisplay& display)
{
    return display.counter + QStringLiteral(": ") + display.text;
}

void announceItem(QWidget* igen, QWidget* nem, const ItemDisplay& display)
{
    const QString text = itemAnnouncement(display);
    describeControl(igen, text);
    describeControl(nem, text);
    setShownChecked(igen, display.igenLit);
    setShownChecked(nem, display.nemLit);
    // The focus stays on the button the subject uses; a screen reader says
    // the focused control again when told it has the focus.
    QWidget* focused = QApplication::focusWidget();
    if (focused == igen || focused == nem) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
