#pragma once
// A widget filled by one picture stretched to its whole area.
#include <QPixmap>
#include <QWidget>
#include <memory>

class PictureDecoding;

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    // A picture of the installation skeleton, decoded only when the widget is
    // first painted: a window never shown never pays for it.
    PictureWidget(const QString& skeletonName, QWidget* parent);
    ~PictureWidget() override;
    // Fill by cropping instead of stretching, so the picture keeps its shape.
    void setKeepAspect(bool keep) { m_keepAspect = keep; update(); }
    // Decodes the skeleton picture on another thread while the window is
    // still being made; the first paint waits for it if it is not there
    // yet, so the window shows complete.
    void decodeForFirstPaint();
    // Decodes the skeleton picture on another thread. The widget is painted
    // without it until it is ready, then again with it, so the window shows
    // at once.
    void decodeAside();
    // The same, started once the first window of the program has been
    // painted: start-up neither waits for the picture nor holds it in memory,
    // and the widget is painted without it until it is there.
    void decodeAsideAfterFirstPaint();
    // Drops the decoded skeleton picture while the widget is hidden; it is
    // decoded again when shown.
    void setReleasedWhileHidden(bool released) { m_releasedWhileHidden = released; }
    // The picture, waiting for a decoding under way.
    const QPixmap& picture() const;
    // Whether a paint now shows the picture: without waiting, unless the
    // paint waits for the decoding (decodeForFirstPaint()).
    bool hasPicture() const { return readyPicture() != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The decoded picture if it is there without waiting.
    const QPixmap* readyPicture() const;
    void stopDecoding();

    mutable QPixmap m_picture;
    QString m_skeletonName;
    mutable std::shared_ptr<PictureDecoding> m_decoding;
    mutable bool m_decodingAwaitsFirstPaint = false;
    bool m_paintWaitsForDecoding = false;
    bool m_keepAspect = false;
    bool m_releasedWhileHidden = false;
};

// A picture of the installation skeleton carried inside the program.
QPixmap skeletonPicture(const QString& name);
// Where the program carries that picture.
QString skeletonPicturePath(const QString& name);
