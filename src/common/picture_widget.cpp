#include "common/picture_widget.h"

#include <QPainter>

PictureWidget::PictureWidget(const QPixmap& picture, QWidget* parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void PictureWidget::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_picture.isNull())
        return;
    if (!m_keepAspect) {
        painter.drawPixmap(rect(), m_picture);
        return;
    }
    const QSize scaled = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawPixmap(target, m_picture);
}

QPixmap skeletonPicture(const QString& name)
{
    return QPixmap(QStringLiteral(":/skeleton/pictures/") + name);
}
