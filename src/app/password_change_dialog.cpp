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
    connectReported(ok, &QPushButton::clicked, form, &PasswordChangeDialog::RendbenGombClick);
    // The page's focus is its button: Enter and Space act on it. Said with
    // the page's message, which is all a listener learns of the outcome.
    page->setFocusProxy(ok);
    nameControl(ok, QStringLiteral("rendben"), text);
    return page;
}

} // namespace

PasswordChangeDialog::PasswordChangeDialog(ProgramState& state)
    : m_program(state)
{
    setObjectName(QStringLiteral("PwForm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("program-jelszó változtatás"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(380, 205);

    InputPage = new QWidget(this);
    InputPage->setObjectName(QStringLiteral("InputPage"));
    InputPage->setGeometry(0, 0, 380, 205);
    auto* rule = label(InputPage, QStringLiteral("Csak számokat használhat jelszóként (legalább 6, max. 9 szám)"), 12,
                       10, 356);
    rule->setWordWrap(true);
    rule->setFixedHeight(36);
    QLabel* regi = label(InputPage, QStringLiteral("írja be a régi jelszót . . ."), 12, 57, 200);
    QLabel* uj = label(InputPage, QStringLiteral(". . . az újat . . ."), 12, 90, 200);
    QLabel* megerosit = label(InputPage, QStringLiteral(". . . majd erősítse meg azt:"), 12, 123, 200);
    RegiEdit = maskedField(InputPage, "RegiEdit", 54);
    UjEdit = maskedField(InputPage, "UjEdit", 87);
    MegerositEdit = maskedField(InputPage, "MegerositEdit", 120);
    linkLabel(regi, RegiEdit);
    linkLabel(uj, UjEdit);
    linkLabel(megerosit, MegerositEdit);
    KeszGomb = addButton(InputPage, "KeszGomb", QStringLiteral("kész"), QRect(260, 160, 101, 27),
                         DialogDefault::WhenFocused);
    connectReported(RegiEdit, &QLineEdit::textChanged, this, &PasswordChangeDialog::RegiEditChange);
    connectReported(KeszGomb, &QPushButton::clicked, this, &PasswordChangeDialog::KeszGombClick);

    SuccessPage = resultPage(this, "SuccessPage", QStringLiteral("A jelszóváltozás érvénybe lépett"), this);
    FailPage = resultPage(this, "FailPage", QStringLiteral("A jelszóváltozás érvénytelen!!!"), this);
    SuccessPage->hide();
    FailPage->hide();
}

void PasswordChangeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    reported([this] { FormShow(); });
}

void PasswordChangeDialog::FormShow()
{
    // Only a change of the old-password field sets "kész": emptying a field
    // that was empty already leaves it as it was, so on the first showing it
    // can be pressed with the field empty (the way in with an empty password).
    RegiEdit->clear();
    UjEdit->clear();
    MegerositEdit->clear();
    InputPage->show();
    SuccessPage->hide();
    FailPage->hide();
    RegiEdit->setFocus();
    // A store that cannot be read is reported; a change then writes a new one.
    m_lines.clear();
    m_lines = readLines(m_program.paths().standardDat(), FileErrorStyle::Stream);
}

void PasswordChangeDialog::RegiEditChange()
{
    KeszGomb->setEnabled(!RegiEdit->text().isEmpty());
}

void PasswordChangeDialog::KeszGombClick()
{
    InputPage->hide();
    if (!passwordChangeValid(m_program.programPassword(), RegiEdit->text(), UjEdit->text(), MegerositEdit->text())) {
        FailPage->show();
        FailPage->setFocus();
        return;
    }
    m_program.setProgramPassword(UjEdit->text());
    SuccessPage->show();
    SuccessPage->setFocus();
    m_lines = linesWithPassword(m_lines, m_program.programPassword());
    writeLines(m_program.paths().standardDat(), m_lines, FileErrorStyle::Stream);
}

void PasswordChangeDialog::RendbenGombClick()
{
    accept();
}
