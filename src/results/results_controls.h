#pragma once
// The small controls of the results window and the helpers that place them
// at their client coordinates.
#include <QListWidget>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A list on which an entry chosen with the keys counts as clicked: a key that
// moves to another entry, and Enter on the entry it stands on.
class KeyChoiceList : public QListWidget {
public:
    KeyChoiceList(QWidget* parent, std::function<void()> chosen);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_chosen;
};

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft);
void setLabelText(QLabel* label, const QString& text);
QLineEdit* addField(QWidget* parent, const char* name, QRect geometry);
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);
// Message boxes and the file, print and font dialogs take the focus for a
// moment; the window getting it back from them is not a new activation.
bool isStandardDialog(const QWidget* window);
