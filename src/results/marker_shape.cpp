/*
 * A small widget that draws a comparison marker as a square outline at the marker's position and
 * turns presses and pointer moves into signals. It keeps its own copy of the ComparisonMarker.
 * pin, park and setSpokenName change that copy, then call follow, which moves the widget, sets
 * whether Tab reaches it and gives it a name for screen readers.
 */
#include "results/marker_shape.h"

#include "common/accessible_names.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

MarkerShape::MarkerShape(const QColor& colour, const ComparisonMarker& marker, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_marker(marker)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, hovered would fire only while a button is held.
    setMouseTracking(true);
    follow();
}

void MarkerShape::pin(QPoint guestPinPosition, std::int32_t guestDominance, std::int32_t guestLove,
                      const QString& guestName, const QString& guestTopic)
{
    m_marker.pin(guestPinPosition, guestDominance, guestLove, guestName, guestTopic);
    follow();
}

void MarkerShape::park()
{
    m_marker.park();
    follow();
}

void MarkerShape::setSpokenName(const QString& name)
{
    m_spokenName = name;
    follow();
}

void MarkerShape::follow()
{
    setGeometry(QRect(m_marker.position, QSize(8, 8)));
    // Only a pinned marker is reached with Tab, named by its label.
    const bool pinned = m_marker.pinned();
    // The focus moves on before Tab focus is taken away, so it does not stay on a marker that can
    // no longer be reached.
    if (!pinned && hasFocus())
        focusNextChild();
    setFocusPolicy(pinned ? Qt::TabFocus : Qt::NoFocus);
    nameControl(this, pinned ? spokenMarkerLabel(m_marker.markerLabel) + QStringLiteral(" (") + m_spokenName + QLatin1Char(')')
                             : m_spokenName);
    // Above the diagrams and the controls beside them.
    raise();
}

void MarkerShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(m_colour, 1));
    painter.setBrush(Qt::NoBrush);
    // Width - 1 and height - 1 keep the one-pixel outline inside the widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void MarkerShape::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void MarkerShape::keyPressEvent(QKeyEvent* event)
{
    if (m_marker.pinned() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Delete)) {
        event->accept();
        emit pressed();
        return;
    }
    // Any other key, or any key on a parked marker, goes to the base class.
    QWidget::keyPressEvent(event);
}

void MarkerShape::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit hovered();
}
