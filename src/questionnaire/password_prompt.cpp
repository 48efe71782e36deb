/*
 * Asks for the program password and leaves the verdict in the shared ProgramState's accepted flag:
 * each showing first sets it to false, OK sets it to whether the typed text equals the program
 * password, and cancel or Escape leaves it false. The questionnaire window's canClose shows this
 * prompt and then reads that flag.
 */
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
    : m_state(state)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Adja meg a jelszót!"));
    // A title bar with no close box, so OK and "mégse" are the only buttons that end the prompt.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(233, 110);

    auto* label = new QLabel(QStringLiteral("Kérem a jelszót!"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(16, 10, 200, 17);
    m_password = new PasswordField(this);
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setGeometry(16, 32, 201, 23);
    linkLabel(label, m_password);
    m_okButton = new QPushButton(QStringLiteral("rendben"), this);
    m_okButton->setObjectName(QStringLiteral("OKBtn"));
    m_okButton->setGeometry(38, 70, 75, 25);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("mégse"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    m_cancelButton->setGeometry(120, 70, 75, 25);
    connectReported(m_okButton, &QPushButton::clicked, this, &PasswordPrompt::onOkClicked);
    connectReported(m_cancelButton, &QPushButton::clicked, this, &PasswordPrompt::onCancelClicked);
}

void PasswordPrompt::showEvent(QShowEvent* event)
{
    // Reset on every showing, so an acceptance from an earlier prompt never lets a later close
    // through.
    m_state.setPasswordAccepted(false);
    m_password->setFocus();
    QDialog::showEvent(event);
}

void PasswordPrompt::onOkClicked()
{
    // Any text closes the dialog through accept(); only the flag tells a wrong password from a
    // right one, and the field is emptied for the next prompt.
    m_state.setPasswordAccepted(m_password->text() == m_state.programPassword());
    accept();
    m_password->clear();
}

// Escape comes here too (QDialog::reject); the typed text stays.
void PasswordPrompt::onCancelClicked()
{
    reject();
}
