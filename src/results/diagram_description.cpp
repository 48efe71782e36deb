/*
 * Builds what a screen reader says of a circle diagram: diagramName names it by slot, and
 * diagramDescription lists the octant scores the diagram draws, then its two indices, all on one
 * line.
 */
#include "results/diagram_description.h"

#include "results/octant_texts.h"

#include <QStringList>

QString diagramName(ExamSlot slot)
{
    return slot == ExamSlot::Own ? QStringLiteral("saját kördiagram") : QStringLiteral("vendég kördiagram");
}

QString diagramDescription(const ExamRecord& record, ExamSlot slot, bool holdsExamination)
{
    if (!holdsExamination)
        return QStringLiteral("üres: nincs betöltött vizsgálat");
    const SlotScores& scores = record.scoresOf(slot);
    // Scores computed from answers give octants that every slot draws; otherwise only the Own slot
    // has octant scores to name.
    const bool fromAnswers = record.scoreSource == ScoreSourceAuto;
    QStringList parts;
    // A Guest slot scored other than from answers skips the octant list and is described by its
    // indices alone.
    if (fromAnswers || slot == ExamSlot::Own) {
        QStringList octants;
        for (int o = 0; o < OctantCount; ++o) {
            // Segments in circle order pair up into the octants.
            const int score = fromAnswers ? scores.segmentCounts[2 * o] + scores.segmentCounts[2 * o + 1]
                                          : scores.octantScores[o];
            // Octant 0 with segment counts 5 and 6 reads "AP: 11".
            octants << octantText(o).button + QStringLiteral(": ") + QString::number(score);
        }
        parts << octants.join(QStringLiteral(", "));
    }
    parts << QStringLiteral("dominancia index: %1, szeretet index: %2").arg(scores.dominance).arg(scores.love);
    // Octants are separated by ", " and the index part by "; ".
    return parts.join(QStringLiteral("; "));
}
