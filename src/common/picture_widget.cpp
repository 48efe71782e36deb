#include "common/picture_widget.h"

#include "common/first_paint.h"
#include "common/picture_file.h"

#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef Q_OS_LINUX
#include <cstdlib>
#include <sys/mman.h>
#endif

namespace {

QImage skeletonImage(const QString& name)
{
    return readPicture(skeletonPicturePath(name));
}

// A large picture is written into memory the system may back with large
// pages: faulting in a fresh page of 4 KiB at a time costs more than the
// decoding itself. The reader fills an image of the right size and format
// in place.
QImage largeSkeletonImage(const QString& name)
{
    QImageReader reader;
    readAsNamed(reader, skeletonPicturePath(name));
#ifdef Q_OS_LINUX
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    constexpr size_t LargePage = size_t(2) << 20;
    if (size.isValid() && format == QImage::Format_RGB32) {
        const size_t bytesPerLine = size_t(size.width()) * 4;
        const size_t bytes = bytesPerLine * size_t(size.height());
        void* buffer = nullptr;
        if (bytes >= LargePage && posix_memalign(&buffer, LargePage, bytes) == 0) {
            // Only whole large pages: the rest stays in small ones.
            madvise(buffer, bytes / LargePage * LargePage, MADV_HUGEPAGE);
            QImage image(static_cast<uchar*>(buffer), size.width(), size.height(), qsizetype(bytesPerLine), format,
                         [](void* data) { std::free(data); }, buffer);
            if (reader.read(&image))
                return image;
            return skeletonImage(name);
        }
    }
#endif
    return reader.read();
}

} // namespace

// One skeleton picture decoded on a thread of its own. QImage, unlike
// QPixmap, may be made on any thread.
class PictureDecoding {
public:
    // Repaints `widget` once the picture is there: the widget is known
    // before the thread starts, so a decoding that ends at once still
    // reaches it. Throws std::system_error when no thread can be started.
    PictureDecoding(const QString& name, QWidget* widget)
        : m_name(name)
        , m_widget(widget)
    {
        m_thread = std::thread([this] { run(); });
    }

    ~PictureDecoding()
    {
        forgetWidget();
        m_thread.join();
    }

    // Nobody is repainted once the picture is there.
    void forgetWidget()
    {
        const std::lock_guard lock(m_mutex);
        m_widget = nullptr;
    }

    bool done()
    {
        const std::lock_guard lock(m_mutex);
        return m_done;
    }

    QImage take()
    {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [this] { return m_done; });
        return std::move(m_image);
    }

private:
    void run()
    {
        QImage image = largeSkeletonImage(m_name);
        const std::lock_guard lock(m_mutex);
        m_image = std::move(image);
        m_done = true;
        m_finished.notify_all();
        // Queued to the widget's own thread; dropped if the widget is gone
        // by then (it waits for this thread before it goes).
        if (m_widget)
            QMetaObject::invokeMethod(m_widget, [widget = QPointer<QWidget>(m_widget)] {
                if (widget)
                    widget->update();
            }, Qt::QueuedConnection);
    }

    const QString m_name;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    QImage m_image;
    bool m_done = false;
    QWidget* m_widget;
    std::thread m_thread;
};

namespace {

std::shared_ptr<PictureDecoding> startDecoding(const QString& name, QWidget* widget)
{
    try {
        auto decoding = std::make_shared<PictureDecoding>(name, widget);
        // Tests hold the starting thread here, so that the decoding ends
        // before the thread goes on.
        if (const int hold = qEnvironmentVariableIntValue("ORMIX_HOLD_AFTER_DECODING_STARTS_MS"))
            std::this_thread::sleep_for(std::chrono::milliseconds(hold));
        return decoding;
    } catch (const std::system_error&) {
        // Without a thread to spare, the next paint decodes it.
        return nullptr;
    }
}

} // namespace

PictureWidget::PictureWidget(const QString& skeletonName, QWidget* parent)
    : QWidget(parent)
    , m_skeletonName(skeletonName)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

PictureWidget::~PictureWidget()
{
    // A decoding still under way finishes before its widget goes.
    stopDecoding();
}

void PictureWidget::stopDecoding()
{
    m_decodingAwaitsFirstPaint = false;
    m_paintWaitsForDecoding = false;
    if (m_decoding)
        m_decoding->forgetWidget();
    m_decoding.reset();
}

void PictureWidget::decodeForFirstPaint()
{
    m_paintWaitsForDecoding = true;
    decodeAside();
}

void PictureWidget::decodeAside()
{
    m_decodingAwaitsFirstPaint = false;
    if (m_skeletonName.isEmpty() || !m_picture.isNull() || m_decoding)
        return;
    m_decoding = startDecoding(m_skeletonName, this);
    if (!m_decoding)
        update();
}

void PictureWidget::decodeAsideAfterFirstPaint()
{
    if (m_skeletonName.isEmpty() || !m_picture.isNull() || m_decoding || m_decodingAwaitsFirstPaint)
        return;
    m_decodingAwaitsFirstPaint = true;
    afterFirstPaintTurn(this, [this] {
        if (m_decodingAwaitsFirstPaint)
            decodeAside();
    });
}

const QPixmap* PictureWidget::readyPicture() const
{
    if (m_picture.isNull() && !m_paintWaitsForDecoding
        && (m_decodingAwaitsFirstPaint || (m_decoding && !m_decoding->done())))
        return nullptr;
    return &picture();
}

const QPixmap& PictureWidget::picture() const
{
    if (m_picture.isNull() && !m_skeletonName.isEmpty()) {
        m_picture = QPixmap::fromImage(m_decoding ? m_decoding->take() : skeletonImage(m_skeletonName));
        m_decoding.reset();
        m_decodingAwaitsFirstPaint = false;
    }
    return m_picture;
}

void PictureWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_releasedWhileHidden && !m_skeletonName.isEmpty()) {
        stopDecoding();
        m_picture = QPixmap();
    }
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    // Until a picture decoded aside is there, the white background alone.
    const QPixmap* shown = readyPicture();
    if (!shown || shown->isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_keepAspect) {
        painter.drawPixmap(rect(), *shown);
        return;
    }
    const QSize scaled = shown->size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawPixmap(target, *shown);
}

QPixmap skeletonPicture(const QString& name)
{
    return QPixmap::fromImage(skeletonImage(name));
}

QString skeletonPicturePath(const QString& name)
{
    return QStringLiteral(":/skeleton/pictures/") + name;
}
