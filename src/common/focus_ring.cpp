#include "common/focus_ring.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int RingWidth = 2;

// The one ring; made again when the window it last lay in took it along.
QPointer<FocusRing> theRing;

} // namespace

FocusRing::FocusRing()
{
    setObjectName(QStringLiteral("FocusRing"));
}

void FocusRing::install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (!theRing)
            theRing = new FocusRing;
        theRing->follow(now);
    });
}

void FocusRing::follow(QWidget* now)
{
    // A control inside another one that hands it the focus (the month
    // grid's table) shows the ring around its owner.
    while (now && !now->isWindow() && now->parentWidget() && now->parentWidget()->focusProxy() == now)
        now = now->parentWidget();
    // A window itself carries no ring.
    setWidget(now && !now->isWindow() ? now : nullptr);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    const QWidget* target = widget();
    if (!target)
        return;
    QPainter painter(this);
    QPen pen(target->palette().color(QPalette::Active, QPalette::Highlight), RingWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal half = RingWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
