/*
 * The results dialog: a fixed-size client area on which both circle diagrams are painted, with the
 * Own controls on its left half and the Guest controls from x 400 on. The constructor builds the
 * menu, labels, octant buttons, lower fields and comparison controls in that order, then connects
 * the program state's signals so that loads, resets and rescoring refresh the fields and labels.
 * Button and list handlers read an archive into a slot through the state's requests, then rescore
 * and repaint. Each window activation rescores by the score source and rereads the archive
 * listing, unless m_skipActivation is set. Painting stores m_guestPinPosition, which is where
 * pinning puts a marker.
 */
#include "results/results_window.h"

#include "common/form_colours.h"
#include "common/reported.h"
#include "common/platform.h"
#include "common/errors.h"
#include "common/form_controls.h"
#include "common/picture_widget.h"
#include "state/archive_opening.h"
#include "state/program_state.h"
#include "common/window_fonts.h"
#include "record/archive_check.h"
#include "results/archive_listing.h"
#include "pages/circle_diagram.h"
#include "results/results_controls.h"
#include "results/marker_shape.h"
#include "results/octant_texts.h"
#include "pages/printed_report.h"
#include "results/report_printing.h"
#include "pages/score_labels.h"
#include "scoring/rescoring.h"
#include "scoring/scoring.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The client area: the diagrams are painted on it, every control sits on it
// at its client coordinates, below the menu bar.
class ResultsCanvas : public QWidget {
public:
    // Kept by reference because paintCanvas and onWindowHovered are called on it, so the window
    // must outlive this area; the window creates it as its own child.
    ResultsCanvas(ResultsWindow& form, QWidget* parent)
        : QWidget(parent)
        , m_form(form)
    {
        setObjectName(QStringLiteral("ClientArea"));
        // Fills with the palette's Window colour, which the constructor sets to the Button colour,
        // before paintCanvas draws on top of it.
        setAutoFillBackground(true);
        // Tracking delivers moves with no button pressed, so moving off a marker clears the
        // window's tooltip.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The window paints both diagrams and, while doing so, records the Guest pin position.
        m_form.paintCanvas(painter);
    }
    // Mouse moves over the controls that take none come here too.
    void mouseMoveEvent(QMouseEvent*) override { m_form.onWindowHovered(); }

private:
    ResultsWindow& m_form;
};

namespace {

// The client area of the 820 × 573 window below its caption and menu bar.
constexpr QSize ClientSize(812, 522);

// Own labels are drawn in red and Guest labels in blue; marker 1 is blue and marker 2 is red.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// Top edge of each segment label, indexed in CircleOrder; Own labels stand at x 12, Guest labels
// at x 400, a few pixels lower.
constexpr std::array<int, SegmentCount> OwnLabelTops = { 16,  32,  56,  72,  96,  112, 144, 160,
                                                         213, 229, 253, 269, 297, 313, 345, 361 };
constexpr std::array<int, SegmentCount> GuestLabelTops = { 20,  36,  60,  76,  100, 116, 140, 156,
                                                           221, 237, 261, 277, 305, 321, 349, 365 };

// Object name and top left corner of one octant button; every such button is 33 × 25.
struct ButtonPlace {
    const char* name;
    QPoint topLeft;
};
// Octant buttons in the order AP, BC, DE, FG, HI, JK, LM, NO.
constexpr std::array<ButtonPlace, OctantCount> OwnOctantButtons = { {
    { "Button1", { 254, 16 } },
    { "Button8", { 106, 36 } },
    { "Button7", { 40, 128 } },
    { "Button6", { 62, 256 } },
    { "Button5", { 158, 336 } },
    { "Button4", { 294, 304 } },
    { "Button3", { 356, 216 } },
    { "Button2", { 324, 80 } },
} };
// Same octant order as OwnOctantButtons, placed on the right half.
constexpr std::array<ButtonPlace, OctantCount> GuestOctantButtons = { {
    { "Button11", { 652, 20 } },
    { "Button10", { 508, 40 } },
    { "Button9", { 440, 132 } },
    { "Button16", { 452, 260 } },
    { "Button15", { 552, 336 } },
    { "Button14", { 692, 304 } },
    { "Button13", { 752, 216 } },
    { "Button12", { 732, 88 } },
} };

// The keys that open a control's menu: the Menu key, Shift+F10.
bool isMenuKey(const QKeyEvent& key)
{
    // The Menu key counts with no modifier except the keypad flag; F10 counts only with Shift
    // alone, so Ctrl+Shift+F10 does not count.
    return (key.key() == Qt::Key_Menu && !(key.modifiers() & ~Qt::KeypadModifier))
        || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

} // namespace

// Builds the whole window before it is shown; makeAccessible runs last among the builders because
// it names and orders controls that the others create.
ResultsWindow::ResultsWindow(ProgramState& state)
    : m_state(state)
{
    setObjectName(QStringLiteral("Form3"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Ormix eredmények"));
    setFont(systemFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes exactly the size of the menu bar plus the client area and cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildMenu();
    // The menu bar is built first so that the layout can place it above the client area.
    layout->setMenuBar(m_menuBar);
    m_client = new ResultsCanvas(*this, this);
    m_client->setFixedSize(ClientSize);
    QPalette palette = m_client->palette();
    // The client area's background takes the palette's Button colour.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    m_client->setPalette(palette);
    layout->addWidget(m_client);

    buildLabels();
    buildOctantButtons();
    buildLowerPart();
    buildComparisonControls();
    makeAccessible();
    // The state's signals keep the fields, the file-read flags and the labels in step with loads,
    // resets, writes and rescoring.
    connectReported(&m_state, &ProgramState::slotLoaded, this, &ResultsWindow::showLoadedArchive);
    connectReported(&m_state, &ProgramState::slotReset, this,
                    [this](ExamSlot slot) {
                        // A reset slot no longer counts as read from a file, which changes its
                        // diagram description and its incomplete line.
                        m_fileRead[std::size_t(slotIndex(slot))] = false;
                        describeDiagrams();
                    });
    connectReported(&m_state, &ProgramState::ownArchiveWritten, this,
                    [this](const QString& path) { m_ownFileName->setText(nativePath(path)); });
    // Rescoring refreshes both halves' segment labels and, through showSlotScores, their index and
    // incomplete labels.
    connectReported(&m_state, &ProgramState::scoresChanged, this, [this] {
        showSlotScores(ExamSlot::Own);
        showSlotScores(ExamSlot::Guest);
    });
    connectReported(&m_state, &ProgramState::indicesChanged, this, &ResultsWindow::showIndexLabels);

    // Opens centred on the screen.
    adjustSize();
    // Centres the window on the primary screen's available area; with no screen the window keeps
    // its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // A failing creation handler is reported and the window lives on
    // without what it would have set up.
    reported([this] { buildForm(); });
}

// If requireArchiveFolder throws, the assignment below is skipped and m_archiveListing keeps the
// value it was constructed with.
void ResultsWindow::buildForm()
{
    // Without its folder the listing stays empty for the whole run.
    const QString folder = m_state.paths().archiveDir();
    requireArchiveFolder(folder);
    m_archiveListing = ArchiveListing(folder);
}

// The print menu holds the report and font commands; the refresh command sits directly on the menu
// bar.
void ResultsWindow::buildMenu()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
    m_printMenu = m_menuBar->addMenu(QStringLiteral("&Nyomtatás"));
    m_printMenu->setObjectName(QStringLiteral("Nyomtatas"));
    m_printOwnAction = m_printMenu->addAction(QStringLiteral("&Saját eredmények nyomtatása"));
    m_printOwnAction->setObjectName(QStringLiteral("SajatNyomtatas"));
    m_fontAction = m_printMenu->addAction(QStringLiteral("&Betűtípus"));
    m_fontAction->setObjectName(QStringLiteral("Betutipus"));
    m_refreshAction = m_menuBar->addAction(QStringLiteral("&Képernyőt_frissít"));
    m_refreshAction->setObjectName(QStringLiteral("KepernyotFrissit"));
    connectReported(m_refreshAction, &QAction::triggered, this, &ResultsWindow::onRefreshScreen);
    // The report data is passed as a callback, so printOwnResults reads it after the dialog and
    // any rescoring, not when the command starts.
    connectReported(m_printOwnAction, &QAction::triggered, this,
                    [this] { printOwnResults(m_state, this, [this] { return reportData(); }); });
    connectReported(m_fontAction, &QAction::triggered, this, [this] { chooseReportFont(m_state, this); });
}

void ResultsWindow::buildLabels()
{
    QFont bold = font();
    bold.setBold(true);
    for (int s = 0; s < SegmentCount; ++s) {
        // Object names end in the segment's letter: a letter x gives Label_subj_x for Own and
        // Label_id_x for Guest.
        const QString letter(QChar::fromLatin1(CircleOrder[s]));
        m_ownSegmentLabels[s] = addLabel(m_client, qPrintable(QStringLiteral("Label_subj_") + letter), segmentLabelCaption(s),
                                 QPoint(12, OwnLabelTops[s]));
        m_guestSegmentLabels[s] = addLabel(m_client, qPrintable(QStringLiteral("Label_id_") + letter), segmentLabelCaption(s),
                               QPoint(400, GuestLabelTops[s]));
        for (QLabel* label : { m_ownSegmentLabels[s], m_guestSegmentLabels[s] }) {
            label->setFont(bold);
            // Resized after the bold font is set, so that the label fits the wider bold caption.
            label->adjustSize();
        }
        QPalette own = m_ownSegmentLabels[s]->palette();
        own.setColor(QPalette::WindowText, Red);
        m_ownSegmentLabels[s]->setPalette(own);
        QPalette guest = m_guestSegmentLabels[s]->palette();
        guest.setColor(QPalette::WindowText, Blue);
        m_guestSegmentLabels[s]->setPalette(guest);
    }
    // The index labels show their captions alone until showIndexLabels first runs; until then
    // m_ownIndicesShown stays false and the report prints only captions.
    m_ownDominance = addLabel(m_client, "Label1", indexLabelCaption(ExamSlot::Own, IndexKind::Dominance), { 64, 501 });
    m_ownLove = addLabel(m_client, "Label2", indexLabelCaption(ExamSlot::Own, IndexKind::Love), { 136, 501 });
    m_guestDominance = addLabel(m_client, "Label3", indexLabelCaption(ExamSlot::Guest, IndexKind::Dominance), { 443, 497 });
    m_guestLove = addLabel(m_client, "Label4", indexLabelCaption(ExamSlot::Guest, IndexKind::Love), { 553, 497 });
    // In the free space to the right of each slot's index line, in its colour.
    m_ownIncomplete = addLabel(m_client, "HianyosSajat", QString(), { 224, 501 });
    m_guestIncomplete = addLabel(m_client, "HianyosVendeg", QString(), { 640, 497 });
    // Both incomplete labels start empty and hidden; showIndexLabels shows a label only when it
    // has text.
    for (auto [label, colour] : { std::pair { m_ownIncomplete, Red }, std::pair { m_guestIncomplete, Blue } }) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        label->hide();
    }
}

// Each octant gets an Own and a Guest button with the same caption and hint; the window filters
// their events to tell left presses, other mouse buttons and menu keys apart.
void ResultsWindow::buildOctantButtons()
{
    for (int o = 0; o < OctantCount; ++o) {
        const OctantText& text = octantText(o);
        for (auto [places, buttons] : { std::pair { &OwnOctantButtons, &m_ownOctantButtons },
                                        std::pair { &GuestOctantButtons, &m_guestOctantButtons } }) {
            const ButtonPlace& place = (*places)[o];
            QPushButton* button = addButton(m_client, place.name, text.button, QRect(place.topLeft, QSize(33, 25)));
            button->setToolTip(text.hint);
            button->installEventFilter(this);
            // A click opens the octant text; onOctantClicked works out which button sent it.
            connectReported(button, &QPushButton::clicked, this, &ResultsWindow::onOctantClicked);
            (*buttons)[o] = button;
        }
    }
}

void ResultsWindow::buildLowerPart()
{
    m_ownButton = addButton(m_client, "Button18", QStringLiteral("Saját"), QRect(20, 388, 89, 33));
    m_guestButton = addButton(m_client, "Button17", QStringLiteral("Vendég"), QRect(424, 388, 109, 21));
    m_ownOthersButton = addButton(m_client, "BitBtn1", QStringLiteral("Saját többi"), QRect(424, 408, 109, 21));
    connectReported(m_ownButton, &QPushButton::clicked, this, &ResultsWindow::onOwnClicked);
    connectReported(m_guestButton, &QPushButton::clicked, this, &ResultsWindow::onGuestClicked);
    connectReported(m_ownOthersButton, &QPushButton::clicked, this, &ResultsWindow::onOwnOthersClicked);

    addLabel(m_client, "Label5", QStringLiteral("Vsz. neve:"), { 152, 397 });
    m_ownName = addField(m_client, "Edit1", QRect(224, 393, 145, 24));
    addLabel(m_client, "Label6", QStringLiteral("Vsz. neve:"), { 543, 401 });
    m_guestName = addField(m_client, "Edit2", QRect(616, 397, 161, 24));

    addLabel(m_client, "Label7", QStringLiteral("fájlnév:"), { 20, 433 });
    m_ownFileName = addField(m_client, "Edit3", QRect(72, 428, 297, 21));
    addLabel(m_client, "Label8", QStringLiteral("fájlnév:"), { 421, 437 });
    m_guestFileName = addField(m_client, "Edit4", QRect(476, 432, 301, 21));
    // Both file name fields get an 11-point Arial font and black text in their palettes.
    for (QLineEdit* field : { m_ownFileName, m_guestFileName }) {
        field->setFont(arialFont(11));
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, Qt::black);
        field->setPalette(palette);
    }

    addLabel(m_client, "Label9", QStringLiteral("a vizsg. tárgya:"), { 24, 465 });
    m_ownTopic = addField(m_client, "Edit5", QRect(132, 457, 237, 24));
    addLabel(m_client, "Label10", QStringLiteral("a vizsg. tárgya:"), { 424, 469 });
    m_guestTopic = addField(m_client, "Edit6", QRect(532, 461, 245, 24));
}

void ResultsWindow::buildComparisonControls()
{
    // The pin buttons carry only icons; makeAccessible gives them spoken names.
    m_pinMarker1Button = addButton(m_client, "BitBtn3", QString(), QRect(451, 33, 25, 23));
    m_pinMarker1Button->setIcon(QIcon(skeletonPicture(QStringLiteral("gomb_pin_kek.png"))));
    m_pinMarker2Button = addButton(m_client, "BitBtn4", QString(), QRect(451, 55, 25, 23));
    m_pinMarker2Button->setIcon(QIcon(skeletonPicture(QStringLiteral("gomb_pin_piros.png"))));
    connectReported(m_pinMarker1Button, &QPushButton::clicked, this, &ResultsWindow::onPinMarker1Clicked);
    connectReported(m_pinMarker2Button, &QPushButton::clicked, this, &ResultsWindow::onPinMarker2Clicked);
    // Each marker starts from its own preset; pressing a marker parks it, and hovering over it
    // shows its label as the window's tooltip.
    m_marker1 = new MarkerShape(Blue, firstMarker(), m_client);
    m_marker1->setObjectName(QStringLiteral("Shape1"));
    m_marker2 = new MarkerShape(Red, secondMarker(), m_client);
    m_marker2->setObjectName(QStringLiteral("Shape2"));
    connectReported(m_marker1, &MarkerShape::pressed, this, &ResultsWindow::onMarker1Pressed);
    connectReported(m_marker2, &MarkerShape::pressed, this, &ResultsWindow::onMarker2Pressed);
    connectReported(m_marker1, &MarkerShape::hovered, this, &ResultsWindow::onMarker1Hovered);
    connectReported(m_marker2, &MarkerShape::hovered, this, &ResultsWindow::onMarker2Hovered);

    // A key that moves the current entry, or Enter, calls onOthersListClicked just as a mouse
    // click does.
    m_othersList = new KeyChoiceList(m_client, [this] { onOthersListClicked(); });
    m_othersList->setObjectName(QStringLiteral("ListBox1"));
    m_othersList->setGeometry(374, 243, 159, 166);
    m_othersList->setStyleSheet(QStringLiteral("QListWidget { background: rgb(249, 230, 189); color: black; }"
                                           "QListWidget::item { height: 16px; }"));
    // The list and its close button stay hidden until onOwnOthersClicked fills and shows them.
    m_othersList->hide();
    // A double click is first a click on the entry under the mouse.
    connectReported(m_othersList, &QListWidget::clicked, this, &ResultsWindow::onOthersListClicked);
    connectReported(m_othersList, &QListWidget::doubleClicked, this, &ResultsWindow::onOthersListDoubleClicked);
    m_othersCloseButton = addButton(m_client, "BitBtn2", QString(), QRect(512, 243, 21, 21));
    m_othersCloseButton->setIcon(QIcon(skeletonPicture(QStringLiteral("gomb_bezar.png"))));
    m_othersCloseButton->hide();
    connectReported(m_othersCloseButton, &QPushButton::clicked, this, &ResultsWindow::onOthersListClosed);
}

// Fills every segment label of one slot from its segment counts, then its index and incomplete
// labels.
void ResultsWindow::showSlotScores(ExamSlot slot)
{
    const SlotScores& scores = m_state.record().scoresOf(slot);
    const auto& labels = slot == ExamSlot::Own ? m_ownSegmentLabels : m_guestSegmentLabels;
    for (int s = 0; s < SegmentCount; ++s)
        setLabelText(labels[s], segmentLabelText(s, scores.segmentCounts[s]));
    showIndexLabels(slot);
}

// The shared report data plus the Own incomplete line, worked out according to whether the Own
// slot was read from a file.
ReportData ResultsWindow::reportData() const
{
    ReportData data = currentReportData(m_state, marker1(), marker2(), m_ownIndicesShown);
    data.answersLine = slotIncompleteLine(m_state.record(), ExamSlot::Own, m_fileRead[0]);
    return data;
}

void ResultsWindow::readArchive(const QString& path, ExamSlot slot)
{
    // The whole file is read first: one that cannot be read changes nothing
    // and ends the command here.
    const ArchiveContent content = openArchiveFile(m_state, this, path);
    m_state.requests().loadArchive(path, content, slot);
}

// Shows one slot's dominance and love values and its incomplete line; the first call for Own marks
// the Own indices as shown, so reportData then prints them as values.
void ResultsWindow::showIndexLabels(ExamSlot slot)
{
    const SlotScores& scores = m_state.record().scoresOf(slot);
    QLabel* dominance = slot == ExamSlot::Own ? m_ownDominance : m_guestDominance;
    QLabel* love = slot == ExamSlot::Own ? m_ownLove : m_guestLove;
    setLabelText(dominance, indexLabelText(slot, IndexKind::Dominance, scores.dominance));
    setLabelText(love, indexLabelText(slot, IndexKind::Love, scores.love));
    if (slot == ExamSlot::Own)
        m_ownIndicesShown = true;
    QLabel* incomplete = slot == ExamSlot::Own ? m_ownIncomplete : m_guestIncomplete;
    setLabelText(incomplete, slotIncompleteLine(m_state.record(), slot, m_fileRead[std::size_t(slotIndex(slot))]));
    // An empty line hides the label, so a complete slot shows nothing next to its indices.
    incomplete->setVisible(!incomplete->text().isEmpty());
}

// Marks the slot as read from a file, then shows the file's name and topic and its native path.
void ResultsWindow::showLoadedArchive(ExamSlot slot, const QString& path, const ArchiveContent& content)
{
    const bool own = slot == ExamSlot::Own;
    m_fileRead[std::size_t(slotIndex(slot))] = true;
    (own ? m_ownName : m_guestName)->setText(content.personal.name);
    (own ? m_ownFileName : m_guestFileName)->setText(nativePath(path));
    (own ? m_ownTopic : m_guestTopic)->setText(content.personal.topic);
}

// Cases by score source: manual only recomputes from the manual fields; auto only rescores from
// the answers; any other source rescores and then lets the manual computation override the result.
void ResultsWindow::onActivated()
{
    const QString& source = m_state.record().scoreSource;
    if (source != ScoreSourceManual) {
        rescore(m_state);
        // Nothing answered or opened yet: the manual fields have the last word.
        if (source != ScoreSourceAuto)
            manualComputation(m_state);
    } else {
        manualComputation(m_state);
    }
    // Then repaints, shows the recorded name and topic in the Own fields, and refreshes the
    // archive listing.
    paintDiagrams();
    m_ownName->setText(m_state.recordedPersonal().name);
    m_ownTopic->setText(m_state.recordedPersonal().topic);
    rereadArchiveListing();
}

// Works out the Guest pin position directly from the Guest scores, so a marker pinned before the
// next paint still lands in the right place; update only schedules the paint.
void ResultsWindow::paintDiagrams()
{
    const SlotScores& guest = m_state.record().scoresOf(ExamSlot::Guest);
    m_guestPinPosition = ::guestPinPosition(guest.love, guest.dominance);
    m_client->update();
}

void ResultsWindow::paintCanvas(QPainter& painter)
{
    // Each paint overwrites the pin position with the one that paintCircleDiagrams returns.
    m_guestPinPosition = paintCircleDiagrams(painter, circleDiagrams(m_state.record(), font()));
}

// Repaints the diagrams and both markers, which are separate widgets on top of the client area.
void ResultsWindow::onRefreshScreen()
{
    paintDiagrams();
    m_marker1->update();
    m_marker2->update();
}

void ResultsWindow::rereadArchiveListing()
{
    // A folder gone since then lists nothing, like an empty one. Read again
    // only when its changes since the last activation are not known.
    m_archiveListing.refresh();
}

const ComparisonMarker& ResultsWindow::marker1() const
{
    return m_marker1->marker();
}

const ComparisonMarker& ResultsWindow::marker2() const
{
    return m_marker2->marker();
}

// Starts in the archive folder, given as a native path; callers treat an empty result as a
// cancelled choice.
QString ResultsWindow::chooseArchiveFile()
{
    return m_state.platform().openFileName(this, QStringLiteral("Vendég hívása"),
                                           nativePath(m_state.paths().archiveDir()),
                                           QStringLiteral("Vendég hívása (*.or?)"));
}

// Rescores from the state and repaints; used after every archive read from this window.
void ResultsWindow::rescoreAndPaint()
{
    rescore(m_state);
    paintDiagrams();
}

// Reading a new Own file needs the discard confirmation first; refusing it or cancelling the file
// choice leaves everything as it was.
void ResultsWindow::onOwnClicked()
{
    if (!m_state.progress().discardConfirmed())
        return;
    const QString path = chooseArchiveFile();
    if (path.isEmpty())
        return;
    // Ends with the personal data dialog; the score source stays as it was.
    readArchive(path, ExamSlot::Own);
    // Coming back from that dialog is an activation, and it comes before
    // the rescoring below, not after it when the window system gets round
    // to it.
    reported([this] { onActivated(); });
    // The activation that follows the dialog has already run above, so event() skips the next one.
    m_skipActivation = true;
    rescoreAndPaint();
}

// The Guest slot needs no discard confirmation; the extra refresh also redraws both markers.
void ResultsWindow::onGuestClicked()
{
    const QString path = chooseArchiveFile();
    if (path.isEmpty())
        return;
    readArchive(path, ExamSlot::Guest);
    rescoreAndPaint();
    onRefreshScreen();
}

// Refills the list each time with the other files of the subject whose code the personal dialog
// shows.
void ResultsWindow::onOwnOthersClicked()
{
    m_othersList->clear();
    m_othersList->addItems(m_archiveListing.subjectFiles(m_state.dialogPersonal().code));
    m_othersList->show();
    m_othersCloseButton->show();
    // The close button overlaps the list's top right corner, so it is raised above the list.
    m_othersCloseButton->raise();
}

// Reads the current entry's file into the Guest slot; with no current entry nothing happens.
void ResultsWindow::onOthersListClicked()
{
    const QListWidgetItem* entry = m_othersList->currentItem();
    if (!entry)
        return;
    // The list stays open, so one file after another can be looked at.
    readArchive(m_state.paths().archiveFile(entry->text()), ExamSlot::Guest);
    rescoreAndPaint();
    onRefreshScreen();
}

// A double click and the close button both hide the list and its button; the click that comes
// before a double click has already read the file.
void ResultsWindow::onOthersListDoubleClicked()
{
    m_othersList->hide();
    m_othersCloseButton->hide();
}

void ResultsWindow::onOthersListClosed()
{
    onOthersListDoubleClicked();
}

// Pins the marker at the last stored Guest position, with the Guest scores and the name and topic
// the fields show, then redraws.
void ResultsWindow::pinMarker(MarkerShape& shape)
{
    const SlotScores& guest = m_state.record().scoresOf(ExamSlot::Guest);
    shape.pin(m_guestPinPosition, guest.dominance, guest.love, m_guestName->text(), m_guestTopic->text());
    onRefreshScreen();
}

void ResultsWindow::onPinMarker1Clicked()
{
    pinMarker(*m_marker1);
}

void ResultsWindow::onPinMarker2Clicked()
{
    pinMarker(*m_marker2);
}

void ResultsWindow::onMarker1Pressed()
{
    m_marker1->park();
}

void ResultsWindow::onMarker2Pressed()
{
    m_marker2->park();
}

// The marker's label becomes the window's tooltip; any mouse move over the client area clears it
// again.
void ResultsWindow::onMarker1Hovered()
{
    setToolTip(m_marker1->marker().markerLabel);
}

void ResultsWindow::onMarker2Hovered()
{
    setToolTip(m_marker2->marker().markerLabel);
}

void ResultsWindow::onWindowHovered()
{
    setToolTip(QString());
}

// Finds which octant and slot a button belongs to; for any other object it returns -1 and leaves
// *slot unset.
int ResultsWindow::octantOf(const QObject* button, ExamSlot* slot) const
{
    for (int o = 0; o < OctantCount; ++o) {
        if (m_ownOctantButtons[o] == button) {
            *slot = ExamSlot::Own;
            return o;
        }
        if (m_guestOctantButtons[o] == button) {
            *slot = ExamSlot::Guest;
            return o;
        }
    }
    return -1;
}

void ResultsWindow::onOctantClicked()
{
    ExamSlot slot;
    // sender() is the clicked octant button; Own and Guest buttons open the same octant text.
    const int octant = octantOf(sender(), &slot);
    if (octant >= 0)
        m_state.requests().showOctantText(octant);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The keyboard's way to the answer listing: the Menu key or Shift+F10
    // on an octant button. The menu event the window system may send for
    // the same key is passed over, so that the listing opens once.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ContextMenu) {
        ExamSlot slot;
        const int octant = octantOf(watched, &slot);
        // A keyboard menu event is swallowed because the key press has already opened the listing;
        // a mouse menu event passes on.
        if (octant >= 0 && event->type() == QEvent::ContextMenu)
            return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        // A context menu event reaches this line only when octant is -1, where && stops before the
        // cast to a key event.
        if (octant >= 0 && isMenuKey(*static_cast<QKeyEvent*>(event))) {
            m_state.requests().showAnswerListing(octant, slot);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        ExamSlot slot;
        const int octant = octantOf(watched, &slot);
        if (octant >= 0) {
            // The left button opens the text already when pressed (and again
            // on the click); any other button lists the octant's answers.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_state.requests().showOctantText(octant);
                // Not consumed, so the button still sees the press, and its click opens the text a
                // second time.
                return false;
            }
            // Presses of any other mouse button are consumed, so the button neither looks pressed
            // nor emits a click.
            m_state.requests().showAnswerListing(octant, slot);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The base class handles the event first; activation and deactivation are only watched here.
bool ResultsWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowDeactivate) {
        // Leaving for a message box or a file, print or font dialog flags the coming reactivation
        // as not new; leaving for any other window clears the flag.
        m_skipActivation = isStandardDialog(QApplication::activeWindow());
    } else if (event->type() == QEvent::WindowActivate) {
        // A skipped activation clears the flag, so only one activation is skipped.
        if (m_skipActivation)
            m_skipActivation = false;
        else
            reported([this] { onActivated(); });
    }
    return handled;
}
