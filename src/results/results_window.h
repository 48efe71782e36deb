#pragma once
// The results window: both examinations' segment counts, indices and circle
// diagrams side by side, Own on the left in red, Guest on the right in blue.
#include "record/exam_record.h"
#include "results/archive_listing.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <array>

struct ArchiveContent;
class MarkerShape;
class ProgramState;
struct ComparisonMarker;
struct ReportData;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPainter;
class QPushButton;

// Form name (objectName): "Form3".
class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ResultsWindow(ProgramState& state);

    // Shows a slot's segment counts and indices from the record in its labels.
    void showSlotScores(ExamSlot slot);
    // Only the slot's two index labels ("D - I.= 53", "L - I.= 48"), and
    // beside them how many answers the result rests on when not all 128.
    void showIndexLabels(ExamSlot slot);
    // Whether the Own index labels show scores yet, or still their captions
    // ("D - I.="): the printed report follows them.
    bool ownIndicesShown() const { return m_ownIndicesShown; }
    // What the printed report shows now.
    ReportData reportData() const;

    // The name, archive-file and topic fields of the two halves (Edit1..Edit6).
    QLineEdit* ownNameField() const { return m_ownName; }
    QLineEdit* guestNameField() const { return m_guestName; }
    QLineEdit* ownFileField() const { return m_ownFileName; }
    QLineEdit* guestFileField() const { return m_guestFileName; }
    QLineEdit* ownTopicField() const { return m_ownTopic; }
    QLineEdit* guestTopicField() const { return m_guestTopic; }

    // Where a comparison marker goes when it is pinned now: the Guest dot's
    // place on the Own diagram, kept current by the paint routine.
    QPoint guestPinPosition() const { return m_guestPinPosition; }
    // The client area the diagrams are painted on and the controls sit in.
    QWidget* clientArea() const { return m_client; }

    // Marker 1 (Shape1, blue) and marker 2 (Shape2, red), parked or pinned.
    const ComparisonMarker& marker1() const;
    const ComparisonMarker& marker2() const;
    // The archive-folder listing as the last activation read it (never
    // shown; "Saját többi" picks the subject's files from it).
    const QStringList& archiveListing() const { return m_archiveListing.names(); }
    // The window's hint: the tool tip of whatever shows none of its own.
    QString windowHint() const { return toolTip(); }

public slots:
    // Every time the window becomes the active window: rescoring by the
    // score source, repaint, name and topic fields, archive listing.
    void onActivated();
    // The paint routine: both diagrams are painted again from the record.
    void paintDiagrams();
    // "&Képernyőt_frissít": the paint routine, then the markers.
    void onRefreshScreen();
    // Left button on an octant button: the octant's interpretation text.
    void onOctantClicked();

    // "Saját" and "Vendég": an archive file chosen in the open dialog
    // becomes the Own or the Guest examination.
    void onOwnClicked();
    void onGuestClicked();
    // "Saját többi": the subject's files, out of the archive-folder listing.
    void onOwnOthersClicked();
    // A click on an entry of the subject's files loads it as Guest; the
    // close button or a double click hides the list.
    void onOthersListClicked();
    void onOthersListDoubleClicked();
    void onOthersListClosed();
    // The pin buttons: marker 1 or 2 onto the current Guest position.
    void onPinMarker1Clicked();
    void onPinMarker2Clicked();
    // Any mouse button on a marker parks it.
    void onMarker1Pressed();
    void onMarker2Pressed();
    // The window's hint follows the marker under the mouse, and is empty
    // over the window's free area.
    void onMarker1Hovered();
    void onMarker2Hovered();
    void onWindowHovered();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ResultsCanvas;
    void buildForm();
    void buildLabels();
    void buildOctantButtons();
    void buildLowerPart();
    void buildComparisonControls();
    void buildMenu();
    // Names for a screen reader, the diagrams read as results and the Tab
    // order of reading (results_access.cpp).
    void makeAccessible();
    void describeDiagrams();
    void paintCanvas(QPainter& painter);
    // The name, file and topic fields of the slot an archive was read into.
    void showLoadedArchive(ExamSlot slot, const QString& path, const ArchiveContent& content);
    void rereadArchiveListing();
    // Reads an archive file and asks for it to be loaded into the slot.
    void readArchive(const QString& path, ExamSlot slot);
    // The open dialog of "Saját" and "Vendég"; empty when cancelled.
    QString chooseArchiveFile();
    // What every load from the window ends with: both slots rescored and
    // the diagrams painted again.
    void rescoreAndPaint();
    void pinMarker(MarkerShape& shape);
    // The octant and slot of one of the sixteen octant buttons; -1 if none.
    int octantOf(const QObject* button, ExamSlot* slot) const;

    ProgramState& m_state;
    bool m_ownIndicesShown = false;
    QWidget* m_client = nullptr;
    QPoint m_guestPinPosition;
    // The archive-folder listing as the last activation read it; of no
    // folder when the folder could not be read when the window was created.
    ArchiveListing m_archiveListing;
    // The window lost the focus to a message box or a file, print or font
    // dialog, coming back from which is not an activation; or a command has
    // run the activation of coming back itself.
    bool m_skipActivation = false;

    // Segment labels in circle order A, P, B, C, ...
    std::array<QLabel*, SegmentCount> m_ownSegmentLabels{}; // Label_subj
    std::array<QLabel*, SegmentCount> m_guestSegmentLabels{}; // Label_id
    QLabel* m_ownDominance = nullptr; // Label1: "D - I.="
    QLabel* m_ownLove = nullptr; // Label2: "L - I.="
    QLabel* m_guestDominance = nullptr; // Label3: "D - II.="
    QLabel* m_guestLove = nullptr; // Label4: "L - II.="
    // Beside each slot's index line: "hiányos: 58/128 válasz" when its
    // result rests on fewer than 128 answers, else hidden.
    QLabel* m_ownIncomplete = nullptr; // HianyosSajat
    QLabel* m_guestIncomplete = nullptr; // HianyosVendeg
    // Whether a file was read into the slot since its last reset.
    std::array<bool, 2> m_fileRead{};

    // Octant buttons in the order AP, BC, DE, FG, HI, JK, LM, NO.
    std::array<QPushButton*, OctantCount> m_ownOctantButtons{};
    std::array<QPushButton*, OctantCount> m_guestOctantButtons{};

    QPushButton* m_ownButton = nullptr; // Button18: "Saját"
    QPushButton* m_guestButton = nullptr; // Button17: "Vendég"
    QPushButton* m_ownOthersButton = nullptr; // BitBtn1: "Saját többi"
    QLineEdit* m_ownName = nullptr; // Edit1: Own name
    QLineEdit* m_guestName = nullptr; // Edit2: Guest name
    QLineEdit* m_ownFileName = nullptr; // Edit3: Own file
    QLineEdit* m_guestFileName = nullptr; // Edit4: Guest file
    QLineEdit* m_ownTopic = nullptr; // Edit5: Own topic
    QLineEdit* m_guestTopic = nullptr; // Edit6: Guest topic

    QPushButton* m_pinMarker1Button = nullptr; // BitBtn3: pin marker 1
    QPushButton* m_pinMarker2Button = nullptr; // BitBtn4: pin marker 2
    MarkerShape* m_marker1 = nullptr; // Shape1: marker 1 (blue), parked or pinned
    MarkerShape* m_marker2 = nullptr; // Shape2: marker 2 (red), parked or pinned
    QWidget* m_ownDiagram = nullptr; // the Own diagram's place, read by a screen reader
    QWidget* m_guestDiagram = nullptr; // the Guest diagram's place
    QListWidget* m_othersList = nullptr; // ListBox1: the subject's other files
    QPushButton* m_othersCloseButton = nullptr; // BitBtn2: closes ListBox1

    QMenuBar* m_menuBar = nullptr; // MainMenu1: the window's menu bar
    QMenu* m_printMenu = nullptr; // Nyomtatas: menu "Nyomtatás"
    QAction* m_printOwnAction = nullptr; // SajatNyomtatas: "Saját eredmények nyomtatása"
    QAction* m_fontAction = nullptr; // Betutipus: "Betűtípus": the report's font
    QAction* m_refreshAction = nullptr; // KepernyotFrissit: "Képernyőt_frissít"
};
