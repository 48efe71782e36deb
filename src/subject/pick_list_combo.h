#pragma once
// An editable drop-down list that tells its window each time its list is
// about to open, so the entries can be read afresh first. A screen reader
// says it by its name, its text as its value.
#include <QComboBox>
#include <functional>

class PickListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PickListCombo(QWidget* parent = nullptr);

    // Replaces the entries; the text in the field stays as it was.
    void replaceEntries(const QStringList& entries);

    // Runs before the list opens; a failure it raises is reported and the
    // list stays closed with its old entries.
    void setDropDownHandler(std::function<void()> handler) { m_dropDown = std::move(handler); }

    void showPopup() override;

private:
    std::function<void()> m_dropDown;
};
