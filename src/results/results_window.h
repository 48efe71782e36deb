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
    QLineEdit* ownNameField() const { return Edit1; }
    QLineEdit* guestNameField() const { return Edit2; }
    QLineEdit* ownFileField() const { return Edit3; }
    QLineEdit* guestFileField() const { return Edit4; }
    QLineEdit* ownTopicField() const { return Edit5; }
    QLineEdit* guestTopicField() const { return Edit6; }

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
    void FormActivate();
    // The paint routine: both diagrams are painted again from the record.
    void FormPaint();
    // "&Képernyőt_frissít": the paint routine, then the markers.
    void KepernyotFrissitClick();
    // Left button on an octant button: the octant's interpretation text.
    void OctantButtonClick();

    // "Saját" and "Vendég": an archive file chosen in the open dialog
    // becomes the Own or the Guest examination.
    void Button18Click();
    void Button17Click();
    // "Saját többi": the subject's files, out of the archive-folder listing.
    void BitBtn1Click();
    // A click on an entry of the subject's files loads it as Guest; the
    // close button or a double click hides the list.
    void ListBox1Click();
    void ListBox1DblClick();
    void BitBtn2Click();
    // The pin buttons: marker 1 or 2 onto the current Guest position.
    void BitBtn3Click();
    void BitBtn4Click();
    // Any mouse button on a marker parks it.
    void Shape1MouseDown();
    void Shape2MouseDown();
    // The window's hint follows the marker under the mouse, and is empty
    // over the window's free area.
    void Shape1MouseMove();
    void Shape2MouseMove();
    void FormMouseMove();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ResultsCanvas;
    void FormCreate();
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

    ProgramState& m_program;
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
    std::array<QLabel*, SegmentCount> Label_subj{};
    std::array<QLabel*, SegmentCount> Label_id{};
    QLabel* Label1 = nullptr; // "D - I.="
    QLabel* Label2 = nullptr; // "L - I.="
    QLabel* Label3 = nullptr; // "D - II.="
    QLabel* Label4 = nullptr; // "L - II.="
    // Beside each slot's index line: "hiányos: 58/128 válasz" when its
    // result rests on fewer than 128 answers, else hidden.
    QLabel* HianyosSajat = nullptr;
    QLabel* HianyosVendeg = nullptr;
    // Whether a file was read into the slot since its last reset.
    std::array<bool, 2> m_fileRead{};

    // Octant buttons in the order AP, BC, DE, FG, HI, JK, LM, NO.
    std::array<QPushButton*, OctantCount> m_ownOctantButtons{};
    std::array<QPushButton*, OctantCount> m_guestOctantButtons{};

    QPushButton* Button18 = nullptr; // "Saját"
    QPushButton* Button17 = nullptr; // "Vendég"
    QPushButton* BitBtn1 = nullptr;  // "Saját többi"
    QLineEdit* Edit1 = nullptr; // Own name
    QLineEdit* Edit2 = nullptr; // Guest name
    QLineEdit* Edit3 = nullptr; // Own file
    QLineEdit* Edit4 = nullptr; // Guest file
    QLineEdit* Edit5 = nullptr; // Own topic
    QLineEdit* Edit6 = nullptr; // Guest topic

    QPushButton* BitBtn3 = nullptr; // pin marker 1
    QPushButton* BitBtn4 = nullptr; // pin marker 2
    MarkerShape* Shape1 = nullptr; // marker 1 (blue), parked or pinned
    MarkerShape* Shape2 = nullptr; // marker 2 (red), parked or pinned
    QWidget* m_ownDiagram = nullptr; // the Own diagram's place, read by a screen reader
    QWidget* m_guestDiagram = nullptr; // the Guest diagram's place
    QListWidget* ListBox1 = nullptr;     // the subject's other files
    QPushButton* BitBtn2 = nullptr;      // closes ListBox1

    QMenuBar* MainMenu1 = nullptr; // the window's menu bar
    QMenu* Nyomtatas = nullptr; // menu "Nyomtatás"
    QAction* SajatNyomtatas = nullptr; // "Saját eredmények nyomtatása"
    QAction* Betutipus = nullptr; // "Betűtípus": the report's font
    QAction* KepernyotFrissit = nullptr; // "Képernyőt_frissít"
};
