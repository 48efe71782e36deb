/*
 * Builds a fixed-size, always-on-top warning dialog with one centred message line and a default OK
 * button. Clicking OK accepts the dialog and closes it.
 */
#include "subject/missing_data_warning.h"

#include "common/form_colours.h"
#include "common/reported.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

MissingDataWarning::MissingDataWarning(ProgramState&)
{
    setObjectName(QStringLiteral("figyelm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Hiányzó szem. adatok!!!"));
    // With CustomizeWindowHint and only the title hint, the title bar has no close, minimise or
    // maximise buttons, so OK is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(340, 110);

    auto* text = new QLabel(QStringLiteral("Adja meg a Vsz. nevét és a vizsg. tárgyát !"), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(10, 18, 320, 20);

    m_okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("BitBtn1"));
    m_okButton->setGeometry(130, 62, 80, 28);
    // As the default button, OK is pressed by Enter too.
    m_okButton->setDefault(true);
    connectReported(m_okButton, &QPushButton::clicked, this, &MissingDataWarning::onOkClicked);
}

void MissingDataWarning::onOkClicked()
{
    accept();
}
