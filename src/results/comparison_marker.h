#pragma once
// A comparison marker of the results window: parked beside the diagrams, or
// pinned onto the Own diagram where a Guest examination's dot lay, keeping
// that examination's indices and a label naming it.
#include <QPoint>
#include <QString>
#include <cstdint>

struct ComparisonMarker {
    explicit ComparisonMarker(QPoint parkedPlace) : parkedPlace(parkedPlace), position(parkedPlace) {}

    QPoint parkedPlace;
    QPoint position; // left, top in client pixels
    std::int32_t markerDominance = 0;
    std::int32_t markerLove = 0;
    QString markerLabel;

    // A pinned marker sits on the Own diagram, left of x = 400.
    bool pinned() const { return position.x() < 400; }

    // Pins the marker at guestPinPosition with the Guest indices and the
    // Guest name and topic fields' current texts.
    void pin(QPoint guestPinPosition, std::int32_t guestDominance, std::int32_t guestLove,
             const QString& guestName, const QString& guestTopic);
    // Any mouse button on the marker: back to its parked place, values cleared.
    void park();
};

// Marker 1 (Shape1, blue) and marker 2 (Shape2, red) at their parked places.
ComparisonMarker firstMarker();
ComparisonMarker secondMarker();

// The label a pinned marker carries: name, "/", topic.
QString markerLabelText(const QString& guestName, const QString& guestTopic);
// The label as a screen reader says it: "Kiss Anna/kontroll" as it is, a
// lone side without the slash, and words for a label of neither.
QString spokenMarkerLabel(const QString& label);
