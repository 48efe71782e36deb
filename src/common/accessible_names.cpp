/*
 * Gives the program's widgets the names and state a screen reader reports. Label captions become
 * spoken names. Marker properties set on a widget choose a custom interface for it through the
 * factory programInterfaces. The setters store each marker as a dynamic property, and the factory,
 * installed once, reads those properties when Qt asks for a widget's interface; that is why the
 * setters run before anything asks.
 */
#include "common/accessible_names.h"

#include "common/accessible_cells.h"
#include "common/accessible_list_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace {

// Dynamic properties read by the interfaces below.
constexpr const char* ShownCheckedProperty = "ormixShownChecked";
constexpr const char* ChartProperty = "ormixChart";
constexpr const char* NamedListProperty = "ormixNamedList";

// These are the characters trimmed from both ends of a spoken label: blanks, dots and colons.
bool isFiller(QChar c)
{
    return c.isSpace() || c == QLatin1Char('.') || c == QLatin1Char(':');
}

// A button of the program that says a pictured state as its checked state,
// and can be pressed through the screen reader like any button.
class ShownStateButton : public QAccessibleWidget {
public:
    explicit ShownStateButton(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // Checked reads the property afresh on each query, so setShownChecked never needs a new
        // interface.
        s.checked = widget()->property(ShownCheckedProperty).toBool();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
            s.pressed = button->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList { pressAction() } + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        auto* button = qobject_cast<QAbstractButton*>(widget());
        if (actionName == pressAction() && button && button->isEnabled())
            button->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// The order decides which interface a widget gets when several markers are set: named cells first,
// then shown state, chart, and named list. An unmarked widget, or any non-widget, gets nullptr so
// Qt falls back to its own.
QAccessibleInterface* programInterfaces(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (QAccessibleInterface* cells = namedCellsInterface(widget))
        return cells;
    // This tests isValid rather than toBool, so the marker counts even when the shown state is
    // false.
    if (widget->property(ShownCheckedProperty).isValid())
        return new ShownStateButton(widget);
    if (widget->property(ChartProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (widget->property(NamedListProperty).toBool()) {
        if (auto* box = qobject_cast<QComboBox*>(widget))
            return new AccessibleListBox(box);
    }
    return nullptr;
}

} // namespace

QString spokenLabel(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    // Strips access marks: a lone '&' is dropped and '&&' keeps one '&'. For example, "Sa&ve&&Go"
    // becomes "Save&Go", and a trailing '&' vanishes.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                text += caption.at(++i);
            continue;
        }
        text += caption.at(i);
    }
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Filler is trimmed only at the ends, so ". Name: " gives "Name" and inner dots stay.
    while (begin < end && isFiller(text.at(begin)))
        ++begin;
    while (end > begin && isFiller(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

void linkLabel(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    field->setAccessibleName(spokenLabel(label->text()));
}

void nameControl(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    // A null description leaves any earlier one in place; an empty but non-null one clears it.
    if (!description.isNull())
        control->setAccessibleDescription(description);
}

void describeControl(QWidget* control, const QString& description)
{
    // Qt tells the screen reader of a changed description itself.
    control->setAccessibleDescription(description);
}

void setShownChecked(QWidget* button, bool checked)
{
    const QVariant before = button->property(ShownCheckedProperty);
    button->setProperty(ShownCheckedProperty, checked);
    // The first call always reports a change; later calls report only when the value differs.
    if (before.isValid() && before.toBool() == checked)
        return;
    // The event's state marks which flag changed, the checked one, not its new value.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

void exposeAsChart(QWidget* picture)
{
    picture->setProperty(ChartProperty, true);
}

void sayListByName(QComboBox* box)
{
    box->setProperty(NamedListProperty, true);
}

void installAccessibleInterfaces()
{
    // A second call does nothing, so the factory is never installed twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programInterfaces);
}
