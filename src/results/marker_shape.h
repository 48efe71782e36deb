#pragma once
// A comparison marker on the results window: an 8 × 8 square outline with a
// transparent inside, standing where its marker is, parked or pinned.
#include "results/comparison_marker.h"

#include <QColor>
#include <QWidget>

class MarkerShape : public QWidget {
    Q_OBJECT
public:
    MarkerShape(const QColor& colour, const ComparisonMarker& marker, QWidget* parent);

    const ComparisonMarker& marker() const { return m_marker; }
    QColor colour() const { return m_colour; }

    // The marker's pin and park, with the shape following it.
    void pin(QPoint guestPinPosition, std::int32_t guestDominance, std::int32_t guestLove, const QString& guestName,
             const QString& guestTopic);
    void park();
    // What a screen reader calls the marker ("kék jelölő"); a pinned one is
    // named by its label, then this.
    void setSpokenName(const QString& name);

signals:
    // Any mouse button pressed on the marker, or Space or Delete on a
    // pinned one, which alone takes the focus.
    void pressed();
    // The mouse moved over the marker.
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow();

    QColor m_colour;
    ComparisonMarker m_marker;
    QString m_spokenName;
};
