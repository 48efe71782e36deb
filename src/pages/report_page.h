#pragma once
// The printed report's page in its units: 600 to the page's width, each
// unit `scale` device units. Shared by the pages laid out like the report.
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

class ReportPage {
public:
    ReportPage(QPainter& painter, int scale)
        : m_painter(painter)
        , m_b(scale)
    {
    }

    QPoint at(int x, int y) const { return { x * m_b, y * m_b }; }
    QPoint at(QPoint units) const { return at(units.x(), units.y()); }
    // A length in units, in device units.
    int units(int length) const { return length * m_b; }
    int scale() const { return m_b; }

    void fontSize(int points)
    {
        QFont font = m_painter.font();
        font.setPointSize(points);
        m_painter.setFont(font);
    }

    // Text with its top-left corner (right-aligned: its top-right) at (x, y) units.
    void text(int x, int y, const QString& text, Qt::Alignment side = Qt::AlignLeft)
    {
        m_painter.drawText(QRect(at(x, y), QSize(0, 0)), int(side) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                           text);
    }

    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
    int m_b;
};
