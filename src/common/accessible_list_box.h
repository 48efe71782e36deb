#pragma once
// What a screen reader is told of an editable drop-down list of the program:
// its name is the name given to it (its label's words), its value the text
// in its field. Qt's own answer on Linux names such a list by its text, so
// two lists that show the same text could not be told apart.
#include <QAccessibleWidget>

class QComboBox;

class AccessibleListBox : public QAccessibleWidget {
public:
    explicit AccessibleListBox(QComboBox* box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // The open list of entries, then the field, as Qt's own list gives them.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // "showMenu" and "press" open the entries, or close them when open.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* box() const;
};
