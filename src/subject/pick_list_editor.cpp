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
    : m_state(state)
{
    setObjectName(QStringLiteral("VV_lista"));
    keepFormColours(this);
    setWindowTitle(QString());
    // Shown over the personal data dialog, which stays on top.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(400, 380);

    m_text = new Windows1250TextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setLostHandler([this] { m_state.platform().beep(); });
    m_text->setGeometry(8, 8, 384, 324);
    nameControl(m_text, QStringLiteral("a lista sorai"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A list holds no tabs: Tab goes on to "Kész".
    m_text->setTabChangesFocus(true);

    m_doneButton = new QPushButton(QStringLiteral("&Kész"), this);
    m_doneButton->setObjectName(QStringLiteral("kesz"));
    m_doneButton->setGeometry(162, 342, 75, 27);
    m_doneButton->setAutoDefault(false);
    connectReported(m_doneButton, &QPushButton::clicked, this, &PickListEditor::onDoneClicked);
}

void PickListEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    reported([this] { onActivated(); });
}

void PickListEditor::onActivated()
{
    // Until a list is loaded, "Kész" has nothing to write.
    m_path.clear();
    m_loadedText.clear();
    m_text->clear();
    const PickList* list = pickListForMode(m_listMode);
    if (!list)
        return;
    const QString path = m_state.paths().file(list->fileName);
    // A missing list shows empty; the first "Kész" after a change creates it.
    m_loadedText = readPickListText(path).value_or(QString());
    m_text->setPlainText(m_loadedText);
    m_path = path;
    setWindowTitle(list->editorTitle);
    m_text->setFocus();
}

void PickListEditor::onDoneClicked()
{
    const QString text = m_text->text();
    if (!m_path.isEmpty() && text != m_loadedText)
        writePickListText(m_path, text);
    accept();
}
