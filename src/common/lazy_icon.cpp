#include "common/lazy_icon.h"

#include "common/picture_file.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(QStringList paths)
        : m_paths(std::move(paths))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return m_paths.isEmpty(); }
    QString key() const override { return QStringLiteral("ormix-lazy"); }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon& icon()
    {
        if (!m_decoded) {
            for (const QString& path : m_paths)
                m_icon.addPixmap(QPixmap::fromImage(readPicture(path)));
            m_decoded = true;
        }
        return m_icon;
    }

    QStringList m_paths;
    QIcon m_icon;
    bool m_decoded = false;
};

} // namespace

QIcon lazyIcon(const QStringList& paths)
{
    return QIcon(new LazyIconEngine(paths));
}
