#include "results/marker_shape.h"

#include <QMouseEvent>
#include <QPainter>

MarkerShape::MarkerShape(const QColor& colour, QPoint parkedPosition, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_parked(parkedPosition)
{
    setGeometry(QRect(parkedPosition, QSize(8, 8)));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

void MarkerShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(m_colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void MarkerShape::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void MarkerShape::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit hovered();
}
