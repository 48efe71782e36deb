#include "questionnaire/password_prompt.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/password_field.h"
#include "common/reported.h"
#include "state/program_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PasswordPrompt::PasswordPrompt(ProgramState& state)
    : m_program(state)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Adja meg a jelszót!"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(233, 110);

    auto* label = new QLabel(QStringLiteral("Kérem a jelszót!"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(16, 10, 200, 17);
    Password = new PasswordField(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setGeometry(16, 32, 201, 23);
    linkLabel(label, Password);
    OKBtn = new QPushButton(QStringLiteral("rendben"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(38, 70, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("mégse"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(120, 70, 75, 25);
    connectReported(OKBtn, &QPushButton::clicked, this, &PasswordPrompt::OKBtnClick);
    connectReported(CancelBtn, &QPushButton::clicked, this, &PasswordPrompt::CancelBtnClick);
}

void PasswordPrompt::showEvent(QShowEvent* event)
{
    m_program.setPasswordAccepted(false);
    Password->setFocus();
    QDialog::showEvent(event);
}

void PasswordPrompt::OKBtnClick()
{
    m_program.setPasswordAccepted(Password->text() == m_program.programPassword());
    accept();
    Password->clear();
}

// Escape comes here too (QDialog::reject); the typed text stays.
void PasswordPrompt::CancelBtnClick()
{
    reject();
}
