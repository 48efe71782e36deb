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
    : m_program(state)
{
    setObjectName(QStringLiteral("FelulIrForm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Valóban . . ."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(460, 140);

    auto* kep = new QLabel(this);
    kep->setObjectName(QStringLiteral("FigyelmeztetoKep"));
    kep->setPixmap(skeletonPicture(QStringLiteral("figyelem.png")));
    kep->setGeometry(16, 16, 32, 32);

    Kerdes = new QLabel(QStringLiteral(". . . felülírja a következő fájlt?"), this);
    Kerdes->setObjectName(QStringLiteral("Kerdes"));
    Kerdes->setGeometry(64, 16, 380, 17);
    UtvonalCimke = new QLabel(this);
    UtvonalCimke->setObjectName(QStringLiteral("UtvonalCimke"));
    UtvonalCimke->setGeometry(64, 42, 380, 17);
    QFont bold = UtvonalCimke->font();
    bold.setBold(true);
    UtvonalCimke->setFont(bold);

    NemGomb = new QPushButton(QStringLiteral("nem, mégse"), this);
    NemGomb->setObjectName(QStringLiteral("NemGomb"));
    NemGomb->setGeometry(64, 92, 130, 30);
    NemGomb->setDefault(true);
    connectReported(NemGomb, &QPushButton::clicked, this, &OverwriteDialog::NemGombClick);
    IgenGomb = new QPushButton(QStringLiteral("igen"), this);
    IgenGomb->setObjectName(QStringLiteral("IgenGomb"));
    IgenGomb->setGeometry(314, 92, 130, 30);
    IgenGomb->setAutoDefault(false);
    connectReported(IgenGomb, &QPushButton::clicked, this, &OverwriteDialog::IgenGombClick);
}

void OverwriteDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        reported([this] { FormShow(); });
}

void OverwriteDialog::setTarget(const QString& path, std::function<void()> write)
{
    m_path = path;
    m_write = std::move(write);
}

void OverwriteDialog::FormShow()
{
    const QString path = nativePath(m_path);
    // A long path keeps its end: the file name is what the question is about.
    UtvonalCimke->setText(UtvonalCimke->fontMetrics().elidedText(path, Qt::ElideLeft, UtvonalCimke->width()));
    UtvonalCimke->setToolTip(path);
}

void OverwriteDialog::IgenGombClick()
{
    if (m_write)
        m_write();
    accept();
}

void OverwriteDialog::NemGombClick()
{
    reject();
}
