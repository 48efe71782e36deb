/*
 * Offers archive names built from the subject's recorded code and saves the Own examination under
 * the one chosen. Each showing clears the previous selection and the proposal flags, fills
 * ProposedNameCount buttons, marks those whose archive file already exists, then selects names by
 * the preselection steps. Selecting a name moves the folder label beside its button, shows that
 * file's content or nothing, and stores the path that enables the go button. The go button saves
 * as a new file and, when the name was taken meanwhile, asks about replacing it; the own-name
 * button rejects the dialog.
 */
#include "app/save_name_dialog.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/reported.h"
#include "common/errors.h"
#include "common/picture_widget.h"
#include "common/platform.h"
#include "state/program_state.h"
#include "app/archive_commands.h"
#include "common/file_reader.h"
#include "common/file_writer.h"
#include "common/windows1250.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Layout of the name column: left edge, top of the first button, and the distance between button
// rows.
constexpr int NameButtonLeft = 216;
constexpr int NameButtonTop = 56;
constexpr int NameButtonStep = 28;

// Row top for a name button, e.g. index 2 gives 56 + 2 * 28 = 112.
int nameButtonTop(int index)
{
    return NameButtonTop + index * NameButtonStep;
}

} // namespace

SaveNameDialog::SaveNameDialog(ProgramState& state)
    : m_state(state)
{
    setObjectName(QStringLiteral("CsatMentForm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Ormix vizsgálat mentése"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(600, 420);

    auto* label1 = new QLabel(QStringLiteral("a Vsz. személyi adataiba beírt \"Kód\" értéke alapján javasolom"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(16, 10, 568, 17);
    auto* label2 = new QLabel(QStringLiteral("az alábbi fájlnevek egyikét:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(16, 28, 568, 17);

    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("MappaCimke"));
    m_folderLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label ends 10 px before the buttons and sits 3 px lower to line up with the button text;
    // selectName moves it to the selected row.
    m_folderLabel->setGeometry(8, nameButtonTop(0) + 3, NameButtonLeft - 10, 19);

    const QPixmap mark = skeletonPicture(QStringLiteral("pipa.png"));
    for (int i = 0; i < ProposedNameCount; ++i) {
        NevGomb[i] = new QPushButton(this);
        NevGomb[i]->setObjectName(QStringLiteral("NevGomb%1").arg(i + 1));
        NevGomb[i]->setGeometry(NameButtonLeft, nameButtonTop(i), 121, 25);
        // Without this, a focused name button would become the default and Enter would no longer
        // press the go button.
        NevGomb[i]->setAutoDefault(false);
        // The index is captured by value, so each button selects its own row.
        connectReported(NevGomb[i], &QPushButton::clicked, this, [this, i] { onNameClicked(i); });

        Jel[i] = new QLabel(this);
        Jel[i]->setObjectName(QStringLiteral("Jel%1").arg(i + 1));
        Jel[i]->setPixmap(mark);
        // The check mark is heard as "foglalt" and shown only for names whose file exists.
        nameControl(Jel[i], QStringLiteral("foglalt"));
        Jel[i]->setGeometry(NameButtonLeft + 127, nameButtonTop(i) + 4, 16, 16);
        Jel[i]->hide();
    }

    m_names = new QPlainTextEdit(this);
    m_names->setObjectName(QStringLiteral("Tartalom"));
    m_names->setReadOnly(true);
    m_names->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Spans from the first button's top to the last button's bottom; with ten names that is 9 * 28
    // + 25 = 277 px.
    m_names->setGeometry(368, NameButtonTop, 216, nameButtonTop(ProposedNameCount - 1) + 25 - NameButtonTop);
    nameControl(m_names, QStringLiteral("a kiválasztott fájl tartalma"));

    auto* label3 = new QLabel(QStringLiteral("A kiválasztott fájlnév:"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(16, 346, 140, 17);
    m_chosenName = new QLabel(this);
    m_chosenName->setObjectName(QStringLiteral("KivalasztottNev"));
    m_chosenName->setGeometry(160, 346, 424, 17);
    QFont bold = m_chosenName->font();
    bold.setBold(true);
    m_chosenName->setFont(bold);

    m_ownNameButton = new QPushButton(QStringLiteral("a fenti konvenciótól eltérek"), this);
    m_ownNameButton->setObjectName(QStringLiteral("ElterekGomb"));
    m_ownNameButton->setGeometry(16, 376, 250, 30);
    m_ownNameButton->setAutoDefault(false);
    connectReported(m_ownNameButton, &QPushButton::clicked, this, &SaveNameDialog::onOwnNameClicked);
    m_goButton = new QPushButton(QStringLiteral("mehet a kiválasztott fájlnéven"), this);
    m_goButton->setObjectName(QStringLiteral("MehetGomb"));
    m_goButton->setGeometry(334, 376, 250, 30);
    m_goButton->setDefault(true);
    connectReported(m_goButton, &QPushButton::clicked, this, &SaveNameDialog::onGoClicked);
}

void SaveNameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only show events from the program's own call reset and refill the dialog; spontaneous ones
    // from the window system leave the selection as it is.
    if (!event->spontaneous())
        reported([this] { onShown(); });
}

void SaveNameDialog::onShown()
{
    m_state.setSavedByProposal(false);
    m_state.setProposalFailure(QString());
    // A path left from the last showing may be another subject's file: until
    // the preselection selects a name, there is nothing to save under.
    setSelectedPath(QString());
    m_names->clear();
    const QStringList names = proposedArchiveNames(m_state.recordedPersonal().code);
    for (int i = 0; i < ProposedNameCount; ++i) {
        NevGomb[i]->setText(names.at(i));
        // Taken is judged only here, at showing; a file made later is caught by the CreateNew save
        // instead.
        m_taken[i] = QFileInfo::exists(m_state.paths().archiveFile(names.at(i)));
        Jel[i]->setVisible(m_taken[i]);
    }
    // Described before preselection, so the taken marks are heard even if no name ends up
    // selected.
    describeNames();
    // One selection after another: a file that cannot be shown stops here.
    for (const int index : preselectionSteps(m_taken))
        selectName(index);
}

void SaveNameDialog::onNameClicked(int index)
{
    selectName(index);
}

void SaveNameDialog::selectName(int index)
{
    m_folderLabel->move(m_folderLabel->x(), nameButtonTop(index) + 3);
    const QString folder = m_state.paths().archiveDirText();
    // A long folder keeps its end, which reads on into the button.
    m_folderLabel->setText(m_folderLabel->fontMetrics().elidedText(folder, Qt::ElideLeft, m_folderLabel->width()));
    m_folderLabel->setToolTip(folder);

    const QString path = m_state.paths().archiveFile(NevGomb[index]->text());
    if (QFileInfo::exists(path))
        m_names->setPlainText(decode1250(readFileBytes(path, FileErrorStyle::Stream)));
    else
        m_names->clear();

    // Set before setSelectedPath, whose describeNames call marks this button as selected.
    m_selectedIndex = index;
    setSelectedPath(path);
}

void SaveNameDialog::setSelectedPath(const QString& path)
{
    m_selectedPath = path;
    m_chosenName->setText(nativePath(path));
    m_goButton->setEnabled(!path.isEmpty());
    // With no path no button stays described as selected.
    if (path.isEmpty())
        m_selectedIndex = -1;
    describeNames();
}

void SaveNameDialog::describeNames()
{
    for (int i = 0; i < ProposedNameCount; ++i) {
        QStringList said;
        if (m_taken[i])
            said << QStringLiteral("foglalt, ilyen nevű fájl már van");
        if (i == m_selectedIndex)
            said << QStringLiteral("kiválasztva");
        describeControl(NevGomb[i], said.join(QStringLiteral(", ")));
    }
    // The go button's description names the chosen file only while one is selected.
    describeControl(m_goButton, m_selectedPath.isEmpty()
                                   ? QString()
                                   : QStringLiteral("A kiválasztott fájlnév: ") + m_chosenName->text());
}

void SaveNameDialog::saveSelected(WriteMode mode)
{
    // A failure is remembered for the save command, then reported as usual.
    QString failure = m_state.proposalFailure();
    // The guard runs on every exit, including a thrown NameTakenError, so the failure text is
    // stored back either way.
    const auto keepFailure = qScopeGuard([&] { m_state.setProposalFailure(failure); });
    saveOwnArchive(m_state, m_selectedPath, mode, failure);
}

void SaveNameDialog::onGoClicked()
{
    // Set before saving, so it holds also when the save continues through the replace question.
    m_state.setSavedByProposal(true);
    // Made only if the name is still free: one taken since the dialog
    // looked (by another copy, another examiner) is asked about as one
    // taken before.
    try {
        saveSelected(WriteMode::CreateNew);
    } catch (const NameTakenError&) {
        // The replace callback saves over the existing file with ReplaceSynced instead of failing
        // again on CreateNew.
        m_state.requests().askReplace(m_selectedPath, [this] { saveSelected(WriteMode::ReplaceSynced); });
    }
    // Reached after a successful save and after a NameTakenError alike.
    accept();
}

void SaveNameDialog::onOwnNameClicked()
{
    // Clears the flag a previous go click may have set before the dialog closes as rejected.
    m_state.setSavedByProposal(false);
    reject();
}
