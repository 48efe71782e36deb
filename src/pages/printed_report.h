#pragma once
// The one-page printed report of the Own examination: personal data, the
// circle diagram of the Own octant scores with the Own point and the pinned
// comparison markers, the two index formulas filled in, and the octant list.
// Pure painting on any QPainter (a printer, a PDF writer, an image).
#include "common/window_fonts.h"
#include "record/exam_record.h"

#include <QColor>
#include <QRect>
#include <QFont>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;
struct ArchiveContent;

// A comparison marker as the report sees it; only pinned ones are printed.
struct ReportMarker {
    bool pinned = false;
    int dominance = 0;
    int love = 0;
    QString label;
};

// Everything the report reads, taken at print time.
struct ReportData {
    // Name, birth date, topic, examiner, examination date, and "férfi"
    // when the sex is Male, else "nő".
    PersonalData personal;

    QString scoreSource;
    SlotScores own; // segment counts, octant scores, dominance, love

    // The results window's index labels as they read ("D - I.= 53").
    QString dominanceLabel;
    QString loveLabel;

    std::array<ReportMarker, 2> markers;

    // Under the heading, what the result rests on when it is fewer than all
    // 128 answers ("hiányos: 58/128 válasz"); empty otherwise.
    QString answersLine;

    // The canvas font: face, style and effects of all text; its colour is
    // the header's colour only.
    QFont font;
    QColor fontColour = Qt::black;
};

// The report's device: 300 dots per inch on every printer and PDF (Qt
// scales it to the real device). The point marks and the pens are given in
// device units and were made for it: a 28-unit disc is 2.4 mm across.
constexpr int ReportResolution = 300;

// The report's page is 600 units wide: the page width in device units over
// 600, rounded with halves to even, held in 8 bits (255 at most).
std::uint8_t reportScale(int pageWidth);

// The report's text when the page is too narrow for it (scale factor 0).
QString pageTooNarrowMessage();

// The wedge radius of each octant in units (order AP, BC, ..., NO): from the
// Own segment counts when the scores come from answers, else from the Own
// octant scores.
std::array<int, OctantCount> reportWedgeRadii(const ReportData& data);

// Where the Own point or a marker point lies, in device units.
QPoint reportPoint(int love, int dominance, int scale);

// The text lines of the report, as printed.
QStringList reportFormulaLines(const ReportData& data);
QStringList reportOctantLines(const SlotScores& own);
QString reportMarkerLine(const ReportMarker& marker);

// The report's circle diagram without wedges or points, at its place on a
// page of scale factor `scale`: both circles, the sixteen sector outlines
// and the axes, then the axis and octant captions in the painter's font.
void paintReportCircles(QPainter& painter, int scale);
void paintReportCaptions(QPainter& painter, int scale);
// The boxes the captions take in the painter's font, in device units.
std::vector<QRect> reportCaptionBoxes(QPainter& painter, int scale);

// Paints the report onto a page `pageWidth` device units wide, the page's
// top-left corner at the painter's origin. A page too narrow for a scale
// factor of 1 gets nothing.
void paintReport(QPainter& painter, int pageWidth, const ReportData& data);

// The report of an archive file opened as the Own examination and scored
// from its answers ("auto") with nothing pinned: the record's Own slot is
// filled from the file and both slots rescored the way the program does.
// The record must hold the item bank.
ReportData archiveReportData(ExamRecord& record, const ArchiveContent& content, const QFont& font);

