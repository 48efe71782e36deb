#pragma once
// An editable drop-down list that tells its window each time its list is
// about to open, so the entries can be read afresh first.
#include <QComboBox>

class PickListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PickListCombo(QWidget* parent = nullptr);

    // Replaces the entries; the text in the field stays as it was.
    void replaceEntries(const QStringList& entries);

    void showPopup() override;

signals:
    void dropDown();
};
