#include "subject/pick_list_editor.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/platform.h"
#include "common/reported.h"
#include "state/program_state.h"
#include "subject/pick_list.h"
#include "subject/windows1250_text_edit.h"

#include <QPushButton>

PickListEditor::PickListEditor(ProgramState& state)
    : m_program(state)
{
    setObjectName(QStringLiteral("VV_lista"));
    keepFormColours(this);
    setWindowTitle(QString());
    // Shown over the personal data dialog, which stays on top.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(400, 380);

    Memo1 = new Windows1250TextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLostHandler([this] { m_program.platform().beep(); });
    Memo1->setGeometry(8, 8, 384, 324);
    nameControl(Memo1, QStringLiteral("a lista sorai"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A list holds no tabs: Tab goes on to "Kész".
    Memo1->setTabChangesFocus(true);

    kesz = new QPushButton(QStringLiteral("&Kész"), this);
    kesz->setObjectName(QStringLiteral("kesz"));
    kesz->setGeometry(162, 342, 75, 27);
    kesz->setAutoDefault(false);
    connectReported(kesz, &QPushButton::clicked, this, &PickListEditor::keszClick);
}

void PickListEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    reported([this] { FormActivate(); });
}

void PickListEditor::FormActivate()
{
    // Until a list is loaded, "Kész" has nothing to write.
    m_path.clear();
    m_loadedText.clear();
    Memo1->clear();
    const PickList* list = pickListForMode(m_listMode);
    if (!list)
        return;
    const QString path = m_program.paths().file(list->fileName);
    // A missing list shows empty; the first "Kész" after a change creates it.
    m_loadedText = readPickListText(path).value_or(QString());
    Memo1->setPlainText(m_loadedText);
    m_path = path;
    setWindowTitle(list->editorTitle);
    Memo1->setFocus();
}

void PickListEditor::keszClick()
{
    const QString text = Memo1->text();
    if (!m_path.isEmpty() && text != m_loadedText)
        writePickListText(m_path, text);
    accept();
}
