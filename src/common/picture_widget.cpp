/*
 * Paints a skeleton picture into a white-backed widget. The picture is fetched through picture()
 * on first paint and may be dropped on hide. skeletonPicture prefers the uncompressed pre-decoded
 * resource under ":/decoded/" and falls back to decoding ":/skeleton/pictures/".
 */
#include "common/picture_widget.h"

#include "common/picture_file.h"

#include <QPainter>
#include <QResource>

namespace {

QImage skeletonImage(const QString& name)
{
    // Stored uncompressed, the copy is used where the program holds it; it
    // stays there while the program runs.
    const QResource decoded(QStringLiteral(":/decoded/") + name);
    // A compressed resource's data is not the raw bytes, so only an uncompressed one can be viewed
    // in place.
    if (decoded.isValid() && decoded.compressionAlgorithm() == QResource::NoCompression) {
        QImage image = imageOverDecodedPicture(
            QByteArrayView(reinterpret_cast<const char*>(decoded.data()), decoded.size()));
        if (!image.isNull())
            return image;
    }
    return readPicture(skeletonPicturePath(name));
}

} // namespace

PictureWidget::PictureWidget(const QString& skeletonName, QWidget* parent)
    : QWidget(parent)
    , m_skeletonName(skeletonName)
{
    // White shows wherever the picture is missing or does not cover the widget.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

PictureWidget::~PictureWidget() = default;

const QPixmap& PictureWidget::picture() const
{
    // An empty skeleton name is never decoded, so such a widget paints only its background.
    if (m_picture.isNull() && !m_skeletonName.isEmpty())
        m_picture = skeletonPicture(m_skeletonName);
    return m_picture;
}

void PictureWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_releasedWhileHidden && !m_skeletonName.isEmpty())
        m_picture = QPixmap();
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    const QPixmap& shown = picture();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_keepAspect) {
        painter.drawPixmap(rect(), shown);
        return;
    }
    // Expanding scale covers the widget and the centred overflow is cut: for example, 200x100
    // shown in 100x100 stays 200x100 and is drawn from x = -50.
    const QSize scaled = shown.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawPixmap(target, shown);
}

QPixmap skeletonPicture(const QString& name)
{
    return QPixmap::fromImage(skeletonImage(name));
}

QString skeletonPicturePath(const QString& name)
{
    return QStringLiteral(":/skeleton/pictures/") + name;
}
