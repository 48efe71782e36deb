#include "app/password_change_dialog.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/form_controls.h"
#include "common/password_field.h"
#include "common/reported.h"
#include "app/password_store.h"
#include "state/program_state.h"
#include "common/file_reader.h"
#include "common/file_writer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* maskedField(QWidget* parent, const char* name, int y)
{
    auto* field = new PasswordField(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(220, y, 141, 23);
    return field;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 17);
    return l;
}

QWidget* resultPage(QWidget* parent, const char* name, const QString& text, PasswordChangeDialog* form)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    page->setGeometry(0, 0, 380, 205);
    auto* message = label(page, text, 20, 60, 340);
    message->setAlignment(Qt::AlignCenter);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    // Its buttons become the dialog's default once focused (Qt's auto-default).
    auto* ok = addButton(page, "RendbenGomb", QStringLiteral("rendben"), QRect(140, 130, 101, 27),
                         DialogDefault::WhenFocused);
    connectReported(ok, &QPushButton::clicked, form, &PasswordChangeDialog::onOkClicked);
    // The page's focus is its button: Enter and Space act on it. Said with
    // the page's message, which is all a listener learns of the outcome.
    page->setFocusProxy(ok);
    nameControl(ok, QStringLiteral("rendben"), text);
    return page;
}

} // namespace

PasswordChangeDialog::PasswordChangeDialog(ProgramState& state)
    : m_state(state)
{
    setObjectName(QStringLiteral("PwForm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("program-jelszó változtatás"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(380, 205);

    m_inputPage = new QWidget(this);
    m_inputPage->setObjectName(QStringLiteral("InputPage"));
    m_inputPage->setGeometry(0, 0, 380, 205);
    auto* rule = label(m_inputPage, QStringLiteral("Csak számokat használhat jelszóként (legalább 6, max. 9 szám)"), 12,
                       10, 356);
    rule->setWordWrap(true);
    rule->setFixedHeight(36);
    QLabel* regi = label(m_inputPage, QStringLiteral("írja be a régi jelszót . . ."), 12, 57, 200);
    QLabel* uj = label(m_inputPage, QStringLiteral(". . . az újat . . ."), 12, 90, 200);
    QLabel* megerosit = label(m_inputPage, QStringLiteral(". . . majd erősítse meg azt:"), 12, 123, 200);
    m_oldPassword = maskedField(m_inputPage, "RegiEdit", 54);
    m_newPassword = maskedField(m_inputPage, "UjEdit", 87);
    m_confirmPassword = maskedField(m_inputPage, "MegerositEdit", 120);
    linkLabel(regi, m_oldPassword);
    linkLabel(uj, m_newPassword);
    linkLabel(megerosit, m_confirmPassword);
    m_doneButton = addButton(m_inputPage, "KeszGomb", QStringLiteral("kész"), QRect(260, 160, 101, 27),
                         DialogDefault::WhenFocused);
    connectReported(m_oldPassword, &QLineEdit::textChanged, this, &PasswordChangeDialog::onOldPasswordEdited);
    connectReported(m_doneButton, &QPushButton::clicked, this, &PasswordChangeDialog::onDoneClicked);

    m_successPage = resultPage(this, "SuccessPage", QStringLiteral("A jelszóváltozás érvénybe lépett"), this);
    m_failPage = resultPage(this, "FailPage", QStringLiteral("A jelszóváltozás érvénytelen!!!"), this);
    m_successPage->hide();
    m_failPage->hide();
}

void PasswordChangeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    reported([this] { onShown(); });
}

void PasswordChangeDialog::onShown()
{
    // Only a change of the old-password field sets "kész": emptying a field
    // that was empty already leaves it as it was, so on the first showing it
    // can be pressed with the field empty (the way in with an empty password).
    m_oldPassword->clear();
    m_newPassword->clear();
    m_confirmPassword->clear();
    m_inputPage->show();
    m_successPage->hide();
    m_failPage->hide();
    m_oldPassword->setFocus();
    // A store that cannot be read is reported; a change then writes a new one.
    m_lines.clear();
    m_lines = readLines(m_state.paths().standardDat(), FileErrorStyle::Stream);
}

void PasswordChangeDialog::onOldPasswordEdited()
{
    m_doneButton->setEnabled(!m_oldPassword->text().isEmpty());
}

void PasswordChangeDialog::onDoneClicked()
{
    m_inputPage->hide();
    if (!passwordChangeValid(m_state.programPassword(), m_oldPassword->text(), m_newPassword->text(), m_confirmPassword->text())) {
        m_failPage->show();
        m_failPage->setFocus();
        return;
    }
    m_state.setProgramPassword(m_newPassword->text());
    m_successPage->show();
    m_successPage->setFocus();
    m_lines = linesWithPassword(m_lines, m_state.programPassword());
    writeLines(m_state.paths().standardDat(), m_lines, FileErrorStyle::Stream);
}

void PasswordChangeDialog::onOkClicked()
{
    accept();
}
