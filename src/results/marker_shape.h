#pragma once
// A comparison marker: an 8 × 8 square outline with a transparent inside,
// set on the results window where a Guest position is pinned.
#include <QColor>
#include <QWidget>

class MarkerShape : public QWidget {
    Q_OBJECT
public:
    MarkerShape(const QColor& colour, QPoint parkedPosition, QWidget* parent);

    QPoint parkedPosition() const { return m_parked; }
    QColor colour() const { return m_colour; }

signals:
    // Any mouse button pressed on the marker.
    void pressed();
    // The mouse moved over the marker.
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor m_colour;
    QPoint m_parked;
};
