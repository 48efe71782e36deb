#pragma once
// Manual entry of the eight octant scores of an examination scored
// elsewhere; the fields are the only store of the typed values.
#include "scoring/manual_scores.h"

#include <QDialog>
#include <array>

class ProgramState;
class QLineEdit;
class QPushButton;

// Form name (objectName): "Kezi_be".
class ManualEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit ManualEntryDialog(ProgramState& state);

    // Field of an octant (0 = AP ... 7 = NO): Edit1..Edit8.
    QLineEdit* field(int octant) const { return m_fields[octant]; }
    ManualFieldTexts fieldTexts() const;

public slots:
    // Shared by the eight fields, with the text the field changed to: a
    // value above 16 becomes "16".
    void onFieldEdited(QLineEdit* field, const QString& text);
    void onDoneClicked();
    void onCancelClicked();

private:
    ProgramState& m_state;
    std::array<QLineEdit*, OctantCount> m_fields{};
    QPushButton* m_doneButton = nullptr; // KeszGomb: "Kész, számolj!"
    QPushButton* m_cancelButton = nullptr; // MegseGomb: "mégse"
};
