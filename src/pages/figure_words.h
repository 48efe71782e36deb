#pragma once
// The words of the figures in Hungarian or English, chosen by --lang.
#include "pages/figure_style.h"

#include <QString>

struct FigureWords {
    QString plotTitle;       // the circle plot's title
    QString curveTitle;      // the curve plot's title
    QString continued;       // after the title on a legend's further page
    QString pointMeaning;    // what a point of the circle plot is
    QString measurePoint;    // … when it is a measure's correlation profile
    QString measureTitle;    // the circle plot's title then
    // "%1": the level in per cent, "%2": the resamples, "%3": the seed; then
    // that the amplitude's interval is biased upwards near zero
    QString bandMeaning;
    QString elevation, amplitude, angle, noDirection;
    QString fit, none, poorFit;
    QString empty;           // a group with no name
    QString difference;      // before a contrast's name
    QString intervalNote1, intervalNote2, contrastNote;
    QString curveAxis;       // the curve plot's horizontal axis
    QString curveScore;      // its vertical axis
    QString curveMeaning;    // what the curve plot's marks and lines are
    QString curveMeasureTitle, curveCorrelation, curveMeasureMeaning; // … of measures
};

const FigureWords& figureWords(FigureLanguage language);

// A group's name as the figures and their table write it: "(üres)" or
// "(empty)" for a group with no name.
QString shownGroupName(const QString& name, FigureLanguage language);
