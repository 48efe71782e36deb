// The results window for a screen reader and the keyboard: names that say
// which side a control belongs to, the diagrams read as their results, and
// the Tab order of reading (the Own side, then the Guest side).
#include "results/results_window.h"

#include "common/accessible_names.h"
#include "common/reported.h"
#include "common/screen_fit.h"
#include "pages/circle_diagram.h"
#include "results/diagram_description.h"
#include "results/marker_shape.h"
#include "results/octant_texts.h"
#include "state/program_state.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {

// The region of a diagram with its axis texts, about its centre.
QRect diagramRegion(QPoint centre)
{
    return QRect(centre.x() - 185, 5, 370, 370);
}

QWidget* addDiagram(QWidget* client, const char* name, QPoint centre)
{
    auto* diagram = new QWidget(client);
    diagram->setObjectName(QLatin1String(name));
    diagram->setGeometry(diagramRegion(centre));
    // Painted by the client area beneath; the mouse goes to it too.
    diagram->setAttribute(Qt::WA_TransparentForMouseEvents);
    diagram->setFocusPolicy(Qt::TabFocus);
    exposeAsChart(diagram);
    diagram->lower();
    return diagram;
}

} // namespace

void ResultsWindow::makeAccessible()
{
    m_ownDiagram = addDiagram(m_client, "SajatKordiagram", OwnCentre);
    m_guestDiagram = addDiagram(m_client, "VendegKordiagram", GuestCentre);
    nameControl(m_ownDiagram, diagramName(ExamSlot::Own));
    nameControl(m_guestDiagram, diagramName(ExamSlot::Guest));

    for (int o = 0; o < OctantCount; ++o) {
        const OctantText& text = octantText(o);
        // The hint stays the description.
        nameControl(m_ownOctantButtons[o], QStringLiteral("saját ") + text.button);
        nameControl(m_guestOctantButtons[o], QStringLiteral("vendég ") + text.button);
    }
    const auto sideName = [](QLineEdit* field, const char* side, const char* caption) {
        nameControl(field, QString::fromUtf8(side) + QLatin1Char(' ') + QString::fromUtf8(caption));
    };
    sideName(m_ownName, "saját", "Vsz. neve");
    sideName(m_guestName, "vendég", "Vsz. neve");
    sideName(m_ownFileName, "saját", "fájlnév");
    sideName(m_guestFileName, "vendég", "fájlnév");
    sideName(m_ownTopic, "saját", "a vizsg. tárgya");
    sideName(m_guestTopic, "vendég", "a vizsg. tárgya");
    nameControl(m_pinMarker1Button, QStringLiteral("kék jelölő rögzítése"));
    nameControl(m_pinMarker2Button, QStringLiteral("piros jelölő rögzítése"));
    nameControl(m_othersList, QStringLiteral("a Vsz. többi fájlja"));
    nameControl(m_othersCloseButton, QStringLiteral("a fájllista bezárása"));

    // Reading order: the Own diagram with its octants, the Own load button
    // and fields; then the Guest half the same way, its comparison controls
    // first, as they stand at its top left.
    QList<QWidget*> order { m_ownDiagram };
    order += QList<QWidget*>(m_ownOctantButtons.begin(), m_ownOctantButtons.end());
    order += { m_ownButton, m_ownName, m_ownFileName, m_ownTopic, m_pinMarker1Button, m_pinMarker2Button, m_marker1, m_marker2, m_guestDiagram };
    order += QList<QWidget*>(m_guestOctantButtons.begin(), m_guestOctantButtons.end());
    order += { m_guestButton, m_ownOthersButton, m_othersList, m_othersCloseButton, m_guestName, m_guestFileName, m_guestTopic };
    // The markers take the focus only when pinned, but keep their place in
    // the chain (which leaves out a control that takes no focus).
    m_marker1->setFocusPolicy(Qt::TabFocus);
    m_marker2->setFocusPolicy(Qt::TabFocus);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    m_marker1->setSpokenName(QStringLiteral("kék jelölő"));
    m_marker2->setSpokenName(QStringLiteral("piros jelölő"));
    // The window opens on the Own side's first octant, where reading starts.
    m_ownOctantButtons[0]->setFocus();

    // Read again after every rescoring, which ends in the index labels.
    connectReported(&m_state, &ProgramState::scoresChanged, this, &ResultsWindow::describeDiagrams);
    connectReported(&m_state, &ProgramState::indicesChanged, this, [this] { describeDiagrams(); });
    describeDiagrams();

    // On a screen too small for the window its far side stays reachable.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        scrollWhenTooLarge(this, column, m_client);
}

void ResultsWindow::describeDiagrams()
{
    if (!m_ownDiagram)
        return;
    describeControl(m_ownDiagram, diagramDescription(m_state.record(), ExamSlot::Own));
    // The Guest slot holds an examination once a file was read into it (or
    // it holds answers, which only a file gives it).
    const ExamRecord& record = m_state.record();
    const auto& guestItems = record.items[std::size_t(slotIndex(ExamSlot::Guest))];
    const bool guestHeld = m_fileRead[1]
        || std::any_of(guestItems.begin(), guestItems.end(), [](const ItemRecord& item) { return item.answer == AnswerTrue; });
    describeControl(m_guestDiagram, diagramDescription(record, ExamSlot::Guest, guestHeld));
}
