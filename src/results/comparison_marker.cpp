/*
 * Moves a comparison marker between its parked place and a pin spot on the Own diagram, and builds
 * both the label it carries and the form a screen reader says.
 */
#include "results/comparison_marker.h"

void ComparisonMarker::pin(QPoint guestPinPosition, std::int32_t guestDominance, std::int32_t guestLove,
                           const QString& guestName, const QString& guestTopic)
{
    position = guestPinPosition;
    markerDominance = guestDominance;
    markerLove = guestLove;
    markerLabel = markerLabelText(guestName, guestTopic);
}

void ComparisonMarker::park()
{
    position = parkedPlace;
    markerDominance = 0;
    markerLove = 0;
    markerLabel.clear();
}

ComparisonMarker firstMarker()
{
    // Both parked places have x = 481, right of 400, so a parked marker never counts as pinned.
    return ComparisonMarker(QPoint(481, 40));
}

ComparisonMarker secondMarker()
{
    return ComparisonMarker(QPoint(481, 62));
}

QString markerLabelText(const QString& guestName, const QString& guestTopic)
{
    return guestName + QLatin1Char('/') + guestTopic;
}

QString spokenMarkerLabel(const QString& label)
{
    // The slash only joins the two: with one of them empty it is not said.
    QString said = label.trimmed();
    // Only one edge's slash goes: "/kontroll" is said as "kontroll" and "Kiss Anna/" as "Kiss
    // Anna"; a lone "/" trims to nothing and gets the words.
    if (said.startsWith(QLatin1Char('/')))
        said.remove(0, 1);
    else if (said.endsWith(QLatin1Char('/')))
        said.chop(1);
    said = said.trimmed();
    return said.isEmpty() ? QStringLiteral("név és tárgy nélkül") : said;
}
