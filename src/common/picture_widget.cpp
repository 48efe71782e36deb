#include "common/picture_widget.h"

#include <QPainter>
#include <system_error>

namespace {

QImage skeletonImage(const QString& name)
{
    return QImage(QStringLiteral(":/skeleton/pictures/") + name);
}

} // namespace

PictureWidget::PictureWidget(const QPixmap& picture, QWidget* parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

PictureWidget::PictureWidget(const QString& skeletonName, QWidget* parent)
    : PictureWidget(QPixmap(), parent)
{
    m_skeletonName = skeletonName;
}

PictureWidget::~PictureWidget()
{
    // A decoding still under way finishes before its widget goes.
    if (m_decoding.valid())
        m_decoding.wait();
}

void PictureWidget::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_skeletonName.clear();
    update();
}

void PictureWidget::decodeAside()
{
    if (m_skeletonName.isEmpty() || !m_picture.isNull() || m_decoding.valid())
        return;
    // QImage, unlike QPixmap, may be made on any thread. Without a thread
    // to spare, the first paint decodes it.
    try {
        m_decoding = std::async(std::launch::async, skeletonImage, m_skeletonName);
    } catch (const std::system_error&) {
    }
}

const QPixmap& PictureWidget::picture() const
{
    if (m_picture.isNull() && !m_skeletonName.isEmpty())
        m_picture = QPixmap::fromImage(m_decoding.valid() ? m_decoding.get() : skeletonImage(m_skeletonName));
    return m_picture;
}

void PictureWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_releasedWhileHidden && !m_skeletonName.isEmpty()) {
        if (m_decoding.valid())
            m_decoding.wait();
        m_decoding = {};
        m_picture = QPixmap();
    }
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap& shown = picture();
    if (shown.isNull())
        return;
    if (!m_keepAspect) {
        painter.drawPixmap(rect(), shown);
        return;
    }
    const QSize scaled = shown.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawPixmap(target, shown);
}

QPixmap skeletonPicture(const QString& name)
{
    return QPixmap::fromImage(skeletonImage(name));
}
