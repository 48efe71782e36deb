#pragma once
// The results window's list chosen by keys, and which windows take the
// focus from it only for a moment.
#include <QListWidget>
#include <functional>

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

// Message boxes and the file, print and font dialogs take the focus for a
// moment; the window getting it back from them is not a new activation.
bool isStandardDialog(const QWidget* window);
