/*
 * Builds the results window's label texts. Segment letters come from CircleOrder, indexed by
 * segment and upper-cased, so `segment` must be a valid index into it. Index captions combine the
 * kind ("D - " or "L - ") with the slot ("I.=" for Own, "II.=" otherwise). The text forms add the
 * count or score to these.
 */
#include "pages/score_labels.h"

#include "scoring/scoring.h"

namespace {

QString segmentLetter(int segment)
{
    return QString(QChar::fromLatin1(CircleOrder[segment])).toUpper();
}

} // namespace

QString segmentLabelCaption(int segment)
{
    const QString letter = segmentLetter(segment);
    // Only N gets two blanks after the colon; every other letter gets one.
    return letter + (letter == QLatin1String("N") ? QStringLiteral(":  ") : QStringLiteral(": "));
}

QString segmentLabelText(int segment, int count)
{
    return segmentLetter(segment) + QStringLiteral(": ") + QString::number(count);
}

QString indexLabelCaption(ExamSlot slot, IndexKind kind)
{
    return QString(kind == IndexKind::Dominance ? QStringLiteral("D - ") : QStringLiteral("L - "))
        + (slot == ExamSlot::Own ? QStringLiteral("I.=") : QStringLiteral("II.="));
}

QString indexLabelText(ExamSlot slot, IndexKind kind, int score)
{
    return indexLabelCaption(slot, kind) + QLatin1Char(' ') + QString::number(score);
}
