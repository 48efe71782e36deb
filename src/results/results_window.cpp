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
    ResultsCanvas(ResultsWindow& form, QWidget* parent)
        : QWidget(parent)
        , m_form(form)
    {
        setObjectName(QStringLiteral("ClientArea"));
        setAutoFillBackground(true);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_form.paintCanvas(painter);
    }
    // Mouse moves over the controls that take none come here too.
    void mouseMoveEvent(QMouseEvent*) override { m_form.FormMouseMove(); }

private:
    ResultsWindow& m_form;
};

namespace {

// The client area of the 820 × 573 window below its caption and menu bar.
constexpr QSize ClientSize(812, 522);

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

constexpr std::array<int, SegmentCount> OwnLabelTops = { 16,  32,  56,  72,  96,  112, 144, 160,
                                                         213, 229, 253, 269, 297, 313, 345, 361 };
constexpr std::array<int, SegmentCount> GuestLabelTops = { 20,  36,  60,  76,  100, 116, 140, 156,
                                                           221, 237, 261, 277, 305, 321, 349, 365 };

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
    return (key.key() == Qt::Key_Menu && !(key.modifiers() & ~Qt::KeypadModifier))
        || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

} // namespace

ResultsWindow::ResultsWindow(ProgramState& state)
    : m_program(state)
{
    setObjectName(QStringLiteral("Form3"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Ormix eredmények"));
    setFont(systemFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildMenu();
    layout->setMenuBar(MainMenu1);
    m_client = new ResultsCanvas(*this, this);
    m_client->setFixedSize(ClientSize);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    m_client->setPalette(palette);
    layout->addWidget(m_client);

    buildLabels();
    buildOctantButtons();
    buildLowerPart();
    buildComparisonControls();
    makeAccessible();
    connectReported(&m_program, &ProgramState::slotLoaded, this, &ResultsWindow::showLoadedArchive);
    connectReported(&m_program, &ProgramState::slotReset, this,
                    [this](ExamSlot slot) {
                        m_fileRead[std::size_t(slotIndex(slot))] = false;
                        describeDiagrams();
                    });
    connectReported(&m_program, &ProgramState::ownArchiveWritten, this,
                    [this](const QString& path) { Edit3->setText(nativePath(path)); });
    connectReported(&m_program, &ProgramState::scoresChanged, this, [this] {
        showSlotScores(ExamSlot::Own);
        showSlotScores(ExamSlot::Guest);
    });
    connectReported(&m_program, &ProgramState::indicesChanged, this, &ResultsWindow::showIndexLabels);

    // Opens centred on the screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // A failing creation handler is reported and the window lives on
    // without what it would have set up.
    reported([this] { FormCreate(); });
}

void ResultsWindow::FormCreate()
{
    // Without its folder the listing stays empty for the whole run.
    const QString folder = m_program.paths().archiveDir();
    requireArchiveFolder(folder);
    m_archiveListing = ArchiveListing(folder);
}

void ResultsWindow::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Nyomtatas = MainMenu1->addMenu(QStringLiteral("&Nyomtatás"));
    Nyomtatas->setObjectName(QStringLiteral("Nyomtatas"));
    SajatNyomtatas = Nyomtatas->addAction(QStringLiteral("&Saját eredmények nyomtatása"));
    SajatNyomtatas->setObjectName(QStringLiteral("SajatNyomtatas"));
    Betutipus = Nyomtatas->addAction(QStringLiteral("&Betűtípus"));
    Betutipus->setObjectName(QStringLiteral("Betutipus"));
    KepernyotFrissit = MainMenu1->addAction(QStringLiteral("&Képernyőt_frissít"));
    KepernyotFrissit->setObjectName(QStringLiteral("KepernyotFrissit"));
    connectReported(KepernyotFrissit, &QAction::triggered, this, &ResultsWindow::KepernyotFrissitClick);
    connectReported(SajatNyomtatas, &QAction::triggered, this,
                    [this] { printOwnResults(m_program, this, [this] { return reportData(); }); });
    connectReported(Betutipus, &QAction::triggered, this, [this] { chooseReportFont(m_program, this); });
}

void ResultsWindow::buildLabels()
{
    QFont bold = font();
    bold.setBold(true);
    for (int s = 0; s < SegmentCount; ++s) {
        const QString letter(QChar::fromLatin1(CircleOrder[s]));
        Label_subj[s] = addLabel(m_client, qPrintable(QStringLiteral("Label_subj_") + letter), segmentLabelCaption(s),
                                 QPoint(12, OwnLabelTops[s]));
        Label_id[s] = addLabel(m_client, qPrintable(QStringLiteral("Label_id_") + letter), segmentLabelCaption(s),
                               QPoint(400, GuestLabelTops[s]));
        for (QLabel* label : { Label_subj[s], Label_id[s] }) {
            label->setFont(bold);
            label->adjustSize();
        }
        QPalette own = Label_subj[s]->palette();
        own.setColor(QPalette::WindowText, Red);
        Label_subj[s]->setPalette(own);
        QPalette guest = Label_id[s]->palette();
        guest.setColor(QPalette::WindowText, Blue);
        Label_id[s]->setPalette(guest);
    }
    Label1 = addLabel(m_client, "Label1", indexLabelCaption(ExamSlot::Own, IndexKind::Dominance), { 64, 501 });
    Label2 = addLabel(m_client, "Label2", indexLabelCaption(ExamSlot::Own, IndexKind::Love), { 136, 501 });
    Label3 = addLabel(m_client, "Label3", indexLabelCaption(ExamSlot::Guest, IndexKind::Dominance), { 443, 497 });
    Label4 = addLabel(m_client, "Label4", indexLabelCaption(ExamSlot::Guest, IndexKind::Love), { 553, 497 });
    // In the free space to the right of each slot's index line, in its colour.
    HianyosSajat = addLabel(m_client, "HianyosSajat", QString(), { 224, 501 });
    HianyosVendeg = addLabel(m_client, "HianyosVendeg", QString(), { 640, 497 });
    for (auto [label, colour] : { std::pair { HianyosSajat, Red }, std::pair { HianyosVendeg, Blue } }) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        label->hide();
    }
}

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
            connectReported(button, &QPushButton::clicked, this, &ResultsWindow::OctantButtonClick);
            (*buttons)[o] = button;
        }
    }
}

void ResultsWindow::buildLowerPart()
{
    Button18 = addButton(m_client, "Button18", QStringLiteral("Saját"), QRect(20, 388, 89, 33));
    Button17 = addButton(m_client, "Button17", QStringLiteral("Vendég"), QRect(424, 388, 109, 21));
    BitBtn1 = addButton(m_client, "BitBtn1", QStringLiteral("Saját többi"), QRect(424, 408, 109, 21));
    connectReported(Button18, &QPushButton::clicked, this, &ResultsWindow::Button18Click);
    connectReported(Button17, &QPushButton::clicked, this, &ResultsWindow::Button17Click);
    connectReported(BitBtn1, &QPushButton::clicked, this, &ResultsWindow::BitBtn1Click);

    addLabel(m_client, "Label5", QStringLiteral("Vsz. neve:"), { 152, 397 });
    Edit1 = addField(m_client, "Edit1", QRect(224, 393, 145, 24));
    addLabel(m_client, "Label6", QStringLiteral("Vsz. neve:"), { 543, 401 });
    Edit2 = addField(m_client, "Edit2", QRect(616, 397, 161, 24));

    addLabel(m_client, "Label7", QStringLiteral("fájlnév:"), { 20, 433 });
    Edit3 = addField(m_client, "Edit3", QRect(72, 428, 297, 21));
    addLabel(m_client, "Label8", QStringLiteral("fájlnév:"), { 421, 437 });
    Edit4 = addField(m_client, "Edit4", QRect(476, 432, 301, 21));
    for (QLineEdit* field : { Edit3, Edit4 }) {
        field->setFont(arialFont(11));
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, Qt::black);
        field->setPalette(palette);
    }

    addLabel(m_client, "Label9", QStringLiteral("a vizsg. tárgya:"), { 24, 465 });
    Edit5 = addField(m_client, "Edit5", QRect(132, 457, 237, 24));
    addLabel(m_client, "Label10", QStringLiteral("a vizsg. tárgya:"), { 424, 469 });
    Edit6 = addField(m_client, "Edit6", QRect(532, 461, 245, 24));
}

void ResultsWindow::buildComparisonControls()
{
    BitBtn3 = addButton(m_client, "BitBtn3", QString(), QRect(451, 33, 25, 23));
    BitBtn3->setIcon(QIcon(skeletonPicture(QStringLiteral("gomb_pin_kek.png"))));
    BitBtn4 = addButton(m_client, "BitBtn4", QString(), QRect(451, 55, 25, 23));
    BitBtn4->setIcon(QIcon(skeletonPicture(QStringLiteral("gomb_pin_piros.png"))));
    connectReported(BitBtn3, &QPushButton::clicked, this, &ResultsWindow::BitBtn3Click);
    connectReported(BitBtn4, &QPushButton::clicked, this, &ResultsWindow::BitBtn4Click);
    Shape1 = new MarkerShape(Blue, firstMarker(), m_client);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2 = new MarkerShape(Red, secondMarker(), m_client);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    connectReported(Shape1, &MarkerShape::pressed, this, &ResultsWindow::Shape1MouseDown);
    connectReported(Shape2, &MarkerShape::pressed, this, &ResultsWindow::Shape2MouseDown);
    connectReported(Shape1, &MarkerShape::hovered, this, &ResultsWindow::Shape1MouseMove);
    connectReported(Shape2, &MarkerShape::hovered, this, &ResultsWindow::Shape2MouseMove);

    ListBox1 = new KeyChoiceList(m_client, [this] { ListBox1Click(); });
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(374, 243, 159, 166);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: rgb(249, 230, 189); color: black; }"
                                           "QListWidget::item { height: 16px; }"));
    ListBox1->hide();
    // A double click is first a click on the entry under the mouse.
    connectReported(ListBox1, &QListWidget::clicked, this, &ResultsWindow::ListBox1Click);
    connectReported(ListBox1, &QListWidget::doubleClicked, this, &ResultsWindow::ListBox1DblClick);
    BitBtn2 = addButton(m_client, "BitBtn2", QString(), QRect(512, 243, 21, 21));
    BitBtn2->setIcon(QIcon(skeletonPicture(QStringLiteral("gomb_bezar.png"))));
    BitBtn2->hide();
    connectReported(BitBtn2, &QPushButton::clicked, this, &ResultsWindow::BitBtn2Click);
}

void ResultsWindow::showSlotScores(ExamSlot slot)
{
    const SlotScores& scores = m_program.record().scoresOf(slot);
    const auto& labels = slot == ExamSlot::Own ? Label_subj : Label_id;
    for (int s = 0; s < SegmentCount; ++s)
        setLabelText(labels[s], segmentLabelText(s, scores.segmentCounts[s]));
    showIndexLabels(slot);
}

ReportData ResultsWindow::reportData() const
{
    ReportData data = currentReportData(m_program, marker1(), marker2(), m_ownIndicesShown);
    data.answersLine = slotIncompleteLine(m_program.record(), ExamSlot::Own, m_fileRead[0]);
    return data;
}

void ResultsWindow::readArchive(const QString& path, ExamSlot slot)
{
    // The whole file is read first: one that cannot be read changes nothing
    // and ends the command here.
    const ArchiveContent content = openArchiveFile(m_program, this, path);
    m_program.requests().loadArchive(path, content, slot);
}

void ResultsWindow::showIndexLabels(ExamSlot slot)
{
    const SlotScores& scores = m_program.record().scoresOf(slot);
    QLabel* dominance = slot == ExamSlot::Own ? Label1 : Label3;
    QLabel* love = slot == ExamSlot::Own ? Label2 : Label4;
    setLabelText(dominance, indexLabelText(slot, IndexKind::Dominance, scores.dominance));
    setLabelText(love, indexLabelText(slot, IndexKind::Love, scores.love));
    if (slot == ExamSlot::Own)
        m_ownIndicesShown = true;
    QLabel* incomplete = slot == ExamSlot::Own ? HianyosSajat : HianyosVendeg;
    setLabelText(incomplete, slotIncompleteLine(m_program.record(), slot, m_fileRead[std::size_t(slotIndex(slot))]));
    incomplete->setVisible(!incomplete->text().isEmpty());
}

void ResultsWindow::showLoadedArchive(ExamSlot slot, const QString& path, const ArchiveContent& content)
{
    const bool own = slot == ExamSlot::Own;
    m_fileRead[std::size_t(slotIndex(slot))] = true;
    (own ? Edit1 : Edit2)->setText(content.personal.name);
    (own ? Edit3 : Edit4)->setText(nativePath(path));
    (own ? Edit5 : Edit6)->setText(content.personal.topic);
}

void ResultsWindow::FormActivate()
{
    const QString& source = m_program.record().scoreSource;
    if (source != ScoreSourceManual) {
        rescore(m_program);
        // Nothing answered or opened yet: the manual fields have the last word.
        if (source != ScoreSourceAuto)
            manualComputation(m_program);
    } else {
        manualComputation(m_program);
    }
    FormPaint();
    Edit1->setText(m_program.recordedPersonal().name);
    Edit5->setText(m_program.recordedPersonal().topic);
    rereadArchiveListing();
}

void ResultsWindow::FormPaint()
{
    const SlotScores& guest = m_program.record().scoresOf(ExamSlot::Guest);
    m_guestPinPosition = ::guestPinPosition(guest.love, guest.dominance);
    m_client->update();
}

void ResultsWindow::paintCanvas(QPainter& painter)
{
    m_guestPinPosition = paintCircleDiagrams(painter, circleDiagrams(m_program.record(), font()));
}

void ResultsWindow::KepernyotFrissitClick()
{
    FormPaint();
    Shape1->update();
    Shape2->update();
}

void ResultsWindow::rereadArchiveListing()
{
    // A folder gone since then lists nothing, like an empty one. Read again
    // only when its changes since the last activation are not known.
    m_archiveListing.refresh();
}

const ComparisonMarker& ResultsWindow::marker1() const
{
    return Shape1->marker();
}

const ComparisonMarker& ResultsWindow::marker2() const
{
    return Shape2->marker();
}

QString ResultsWindow::chooseArchiveFile()
{
    return m_program.platform().openFileName(this, QStringLiteral("Vendég hívása"),
                                           nativePath(m_program.paths().archiveDir()),
                                           QStringLiteral("Vendég hívása (*.or?)"));
}

void ResultsWindow::rescoreAndPaint()
{
    rescore(m_program);
    FormPaint();
}

void ResultsWindow::Button18Click()
{
    if (!m_program.progress().discardConfirmed())
        return;
    const QString path = chooseArchiveFile();
    if (path.isEmpty())
        return;
    // Ends with the personal data dialog; the score source stays as it was.
    readArchive(path, ExamSlot::Own);
    // Coming back from that dialog is an activation, and it comes before
    // the rescoring below, not after it when the window system gets round
    // to it.
    reported([this] { FormActivate(); });
    m_skipActivation = true;
    rescoreAndPaint();
}

void ResultsWindow::Button17Click()
{
    const QString path = chooseArchiveFile();
    if (path.isEmpty())
        return;
    readArchive(path, ExamSlot::Guest);
    rescoreAndPaint();
    KepernyotFrissitClick();
}

void ResultsWindow::BitBtn1Click()
{
    ListBox1->clear();
    ListBox1->addItems(m_archiveListing.subjectFiles(m_program.dialogPersonal().code));
    ListBox1->show();
    BitBtn2->show();
    BitBtn2->raise();
}

void ResultsWindow::ListBox1Click()
{
    const QListWidgetItem* entry = ListBox1->currentItem();
    if (!entry)
        return;
    // The list stays open, so one file after another can be looked at.
    readArchive(m_program.paths().archiveFile(entry->text()), ExamSlot::Guest);
    rescoreAndPaint();
    KepernyotFrissitClick();
}

void ResultsWindow::ListBox1DblClick()
{
    ListBox1->hide();
    BitBtn2->hide();
}

void ResultsWindow::BitBtn2Click()
{
    ListBox1DblClick();
}

void ResultsWindow::pinMarker(MarkerShape& shape)
{
    const SlotScores& guest = m_program.record().scoresOf(ExamSlot::Guest);
    shape.pin(m_guestPinPosition, guest.dominance, guest.love, Edit2->text(), Edit6->text());
    KepernyotFrissitClick();
}

void ResultsWindow::BitBtn3Click()
{
    pinMarker(*Shape1);
}

void ResultsWindow::BitBtn4Click()
{
    pinMarker(*Shape2);
}

void ResultsWindow::Shape1MouseDown()
{
    Shape1->park();
}

void ResultsWindow::Shape2MouseDown()
{
    Shape2->park();
}

void ResultsWindow::Shape1MouseMove()
{
    setToolTip(Shape1->marker().markerLabel);
}

void ResultsWindow::Shape2MouseMove()
{
    setToolTip(Shape2->marker().markerLabel);
}

void ResultsWindow::FormMouseMove()
{
    setToolTip(QString());
}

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

void ResultsWindow::OctantButtonClick()
{
    ExamSlot slot;
    const int octant = octantOf(sender(), &slot);
    if (octant >= 0)
        m_program.requests().showOctantText(octant);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The keyboard's way to the answer listing: the Menu key or Shift+F10
    // on an octant button. The menu event the window system may send for
    // the same key is passed over, so that the listing opens once.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ContextMenu) {
        ExamSlot slot;
        const int octant = octantOf(watched, &slot);
        if (octant >= 0 && event->type() == QEvent::ContextMenu)
            return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        if (octant >= 0 && isMenuKey(*static_cast<QKeyEvent*>(event))) {
            m_program.requests().showAnswerListing(octant, slot);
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
                m_program.requests().showOctantText(octant);
                return false;
            }
            m_program.requests().showAnswerListing(octant, slot);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ResultsWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowDeactivate) {
        m_skipActivation = isStandardDialog(QApplication::activeWindow());
    } else if (event->type() == QEvent::WindowActivate) {
        if (m_skipActivation)
            m_skipActivation = false;
        else
            reported([this] { FormActivate(); });
    }
    return handled;
}
