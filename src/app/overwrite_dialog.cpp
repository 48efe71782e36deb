/*
 * A fixed-size dialog asks whether a file may be replaced, showing its path and two buttons.
 * setTarget stores the path and a write callback. Showing the dialog fills the path label. "igen"
 * runs the stored write and then accepts, while "nem, mégse" only rejects.
 */
#include "app/overwrite_dialog.h"

#include "common/form_colours.h"
#include "common/reported.h"
#include "common/picture_widget.h"
#include "state/program_state.h"
#include "common/errors.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

OverwriteDialog::OverwriteDialog(ProgramState& state)
    : m_state(state)
{
    setObjectName(QStringLiteral("FelulIrForm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Valóban . . ."));
    // Without a close-button hint, the title bar offers only the title, so the answer comes from
    // the two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(460, 140);

    auto* kep = new QLabel(this);
    kep->setObjectName(QStringLiteral("FigyelmeztetoKep"));
    kep->setPixmap(skeletonPicture(QStringLiteral("figyelem.png")));
    kep->setGeometry(16, 16, 32, 32);

    m_question = new QLabel(QStringLiteral(". . . felülírja a következő fájlt?"), this);
    m_question->setObjectName(QStringLiteral("Kerdes"));
    m_question->setGeometry(64, 16, 380, 17);
    m_pathLabel = new QLabel(this);
    m_pathLabel->setObjectName(QStringLiteral("UtvonalCimke"));
    m_pathLabel->setGeometry(64, 42, 380, 17);
    QFont bold = m_pathLabel->font();
    bold.setBold(true);
    m_pathLabel->setFont(bold);

    m_noButton = new QPushButton(QStringLiteral("nem, mégse"), this);
    m_noButton->setObjectName(QStringLiteral("NemGomb"));
    m_noButton->setGeometry(64, 92, 130, 30);
    // "No" is the default and "yes" is not auto-default, so Enter answers no.
    m_noButton->setDefault(true);
    connectReported(m_noButton, &QPushButton::clicked, this, &OverwriteDialog::onNoClicked);
    m_yesButton = new QPushButton(QStringLiteral("igen"), this);
    m_yesButton->setObjectName(QStringLiteral("IgenGomb"));
    m_yesButton->setGeometry(314, 92, 130, 30);
    m_yesButton->setAutoDefault(false);
    connectReported(m_yesButton, &QPushButton::clicked, this, &OverwriteDialog::onYesClicked);
}

void OverwriteDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program itself causes refill the label, not spontaneous ones from the window
    // system. By then the label has its final width for eliding.
    if (!event->spontaneous())
        reported([this] { onShown(); });
}

// Call this before showing: the path is only read when the dialog is shown.
void OverwriteDialog::setTarget(const QString& path, std::function<void()> write)
{
    m_path = path;
    m_write = std::move(write);
}

void OverwriteDialog::onShown()
{
    const QString path = nativePath(m_path);
    // A long path keeps its end: the file name is what the question is about.
    m_pathLabel->setText(m_pathLabel->fontMetrics().elidedText(path, Qt::ElideLeft, m_pathLabel->width()));
    m_pathLabel->setToolTip(path);
}

void OverwriteDialog::onYesClicked()
{
    // With no write set, "igen" only closes the dialog as accepted.
    if (m_write)
        m_write();
    accept();
}

void OverwriteDialog::onNoClicked()
{
    reject();
}
