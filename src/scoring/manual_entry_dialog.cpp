#include "scoring/manual_entry_dialog.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/reported.h"
#include "scoring/rescoring.h"
#include "state/program_state.h"
#include "common/window_fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The two segment letters of each octant stand one above the other, level
// with the octant's field: AP, BC, DE, FG on the left, HI, JK, LM, NO on the right.
constexpr std::array<int, 4> LetterTops = { 20, 60, 105, 150 };
constexpr std::array<int, 4> LeftFieldTops = { 24, 64, 106, 152 };
constexpr std::array<int, 4> RightFieldTops = { 24, 64, 108, 152 };
const char* const LetterCaptions[2][8] = {
    { "A: ", "P: ", "B: ", "C: ", "D: ", "E: ", "F: ", "G: " },
    { "H: ", "I: ", "J: ", "K: ", "L: ", "M: ", "N:  ", "O: " },
};

} // namespace

ManualEntryDialog::ManualEntryDialog(ProgramState& state)
    : m_state(state)
{
    setObjectName(QStringLiteral("Kezi_be"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Kézi adatbevitel"));
    setFont(systemFont());
    setFixedSize(259, 257);
    move(419, 183);

    QFont bold = font();
    bold.setBold(true);
    for (int column = 0; column < 2; ++column) {
        const int letterLeft = column == 0 ? 20 : 164;
        for (int i = 0; i < 8; ++i) {
            auto* letter = new QLabel(QString::fromUtf8(LetterCaptions[column][i]), this);
            letter->setObjectName(QStringLiteral("Label%1").arg(column * 8 + i + 1));
            letter->setFont(bold);
            QPalette palette = letter->palette();
            palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
            letter->setPalette(palette);
            letter->move(letterLeft, LetterTops[i / 2] + (i % 2) * 15);
            letter->adjustSize();
        }
        for (int row = 0; row < 4; ++row) {
            const int octant = column * 4 + row;
            auto* edit = new QLineEdit(QStringLiteral("0"), this);
            edit->setObjectName(QStringLiteral("Edit%1").arg(octant + 1));
            edit->setGeometry(column == 0 ? 45 : 185, column == 0 ? LeftFieldTops[row] : RightFieldTops[row], 51, 24);
            // Said by its octant, as its two letters beside it read ("AP").
            nameControl(edit, QLatin1String(LetterCaptions[column][2 * row], 1)
                                  + QLatin1String(LetterCaptions[column][2 * row + 1], 1));
            // Queued: the field finishes its own update before a conversion
            // error abandons the handler, so it keeps the text as typed.
            connectReported(
                edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) { onFieldEdited(edit, text); },
                Qt::QueuedConnection);
            // What it shows is known to the others as it changes.
            connect(edit, &QLineEdit::textChanged, this,
                    [this, octant](const QString& text) { m_state.setManualField(octant, text); });
            m_state.setManualField(octant, edit->text());
            m_fields[octant] = edit;
        }
    }

    m_cancelButton = new QPushButton(QStringLiteral("mégse"), this);
    m_cancelButton->setObjectName(QStringLiteral("MegseGomb"));
    m_cancelButton->setGeometry(11, 208, 89, 33);
    m_cancelButton->setAutoDefault(false);
    connectReported(m_cancelButton, &QPushButton::clicked, this, &ManualEntryDialog::onCancelClicked);
    m_doneButton = new QPushButton(QStringLiteral("Kész, számolj!"), this);
    m_doneButton->setObjectName(QStringLiteral("KeszGomb"));
    m_doneButton->setGeometry(116, 208, 124, 33);
    m_doneButton->setDefault(true);
    connectReported(m_doneButton, &QPushButton::clicked, this, &ManualEntryDialog::onDoneClicked);

    setTabOrder(m_doneButton, m_fields[0]);
    for (int o = 1; o < OctantCount; ++o)
        setTabOrder(m_fields[o - 1], m_fields[o]);
    setTabOrder(m_fields[OctantCount - 1], m_cancelButton);
    m_doneButton->setFocus();
}

ManualFieldTexts ManualEntryDialog::fieldTexts() const
{
    ManualFieldTexts texts;
    for (int o = 0; o < OctantCount; ++o)
        texts[o] = m_fields[o]->text();
    return texts;
}

void ManualEntryDialog::onFieldEdited(QLineEdit* field, const QString& text)
{
    const auto replacement = clampedManualField(text);
    // A later change of the field is handled by its own run.
    if (replacement && field->text() == text)
        field->setText(*replacement);
}

void ManualEntryDialog::onDoneClicked()
{
    // All eight must convert before anything changes: half the scores
    // stored would leave a plainly wrong result behind.
    convertManualFields(fieldTexts());
    m_state.setScoreSource(ScoreSourceManual);
    accept();
    ::manualComputation(m_state);
    m_state.progress().manualEntryDone();
    m_state.requests().showResultsBeside();
}

void ManualEntryDialog::onCancelClicked()
{
    reject();
}
