/*
 * Builds QIcons whose engine defers the real icon. Every drawing call and size query goes through
 * icon(), which calls the stored maker once and keeps its result, so pictures are decoded only on
 * first use.
 */
#include "common/lazy_icon.h"

#include "common/picture_file.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class LazyIconEngine : public QIconEngine {
public:
    // `null` is what isNull reports before decoding, so asking whether the icon is null does not
    // decode it.
    LazyIconEngine(std::function<QIcon()> make, bool null)
        : m_make(std::move(make))
        , m_null(null)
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
    // After decoding, the real icon's answer replaces the guess given at construction.
    bool isNull() override { return m_decoded ? m_icon.isNull() : m_null; }
    QString key() const override { return QStringLiteral("ormix-lazy"); }
    // The copy takes the maker, the flag and any decoded icon, so a clone made after decoding
    // reuses that icon.
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon& icon()
    {
        if (!m_decoded) {
            m_icon = m_make();
            m_decoded = true;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    bool m_null;
    QIcon m_icon;
    bool m_decoded = false;
};

} // namespace

QIcon lazyIcon(const QStringList& paths)
{
    const auto decode = [paths] {
        QIcon icon;
        for (const QString& path : paths)
            icon.addPixmap(QPixmap::fromImage(readPicture(path)));
        return icon;
    };
    // An empty path list is known to be null without decoding; any other list counts as non-null
    // until decoded.
    return QIcon(new LazyIconEngine(decode, paths.isEmpty()));
}

QIcon lazyIcon(std::function<QIcon()> make)
{
    // The maker's result is unknown beforehand, so this icon counts as non-null until first used.
    return QIcon(new LazyIconEngine(std::move(make), false));
}
