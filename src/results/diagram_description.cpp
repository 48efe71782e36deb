#include "results/diagram_description.h"

#include "results/octant_texts.h"
#include "pages/score_labels.h"

#include <QStringList>

QString diagramName(ExamSlot slot)
{
    return slot == ExamSlot::Own ? QStringLiteral("saját kördiagram") : QStringLiteral("vendég kördiagram");
}

QString diagramDescription(const ExamRecord& record, ExamSlot slot)
{
    const SlotScores& scores = record.scoresOf(slot);
    const bool fromAnswers = record.scoreSource == ScoreSourceAuto;
    QStringList parts;
    if (fromAnswers || slot == ExamSlot::Own) {
        QStringList octants;
        for (int o = 0; o < OctantCount; ++o) {
            // Segments in circle order pair up into the octants.
            const int score = fromAnswers ? scores.segmentCounts[2 * o] + scores.segmentCounts[2 * o + 1]
                                          : scores.octantScores[o];
            octants << octantText(o).button + QStringLiteral(": ") + QString::number(score);
        }
        parts << octants.join(QStringLiteral(", "));
    }
    parts << indexLabelText(slot, IndexKind::Dominance, scores.dominance) + QStringLiteral(", ")
            + indexLabelText(slot, IndexKind::Love, scores.love);
    return parts.join(QStringLiteral("; "));
}
