#pragma once
// A widget filled by one picture stretched to its whole area.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <future>

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureWidget(const QPixmap& picture, QWidget* parent = nullptr);
    // A picture of the installation skeleton, decoded only when the widget is
    // first painted: a window never shown never pays for it.
    PictureWidget(const QString& skeletonName, QWidget* parent);
    ~PictureWidget() override;
    void setPicture(const QPixmap& picture);
    // Fill by cropping instead of stretching, so the picture keeps its shape.
    void setKeepAspect(bool keep) { m_keepAspect = keep; update(); }
    // Starts decoding the skeleton picture on another thread now; the first
    // paint takes it, waiting for it if need be, so it looks the same.
    void decodeAside();
    // Drops the decoded skeleton picture while the widget is hidden; it is
    // decoded again when shown.
    void setReleasedWhileHidden(bool released) { m_releasedWhileHidden = released; }
    const QPixmap& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    mutable QPixmap m_picture;
    QString m_skeletonName;
    mutable std::future<QImage> m_decoding;
    bool m_keepAspect = false;
    bool m_releasedWhileHidden = false;
};

// A picture of the installation skeleton carried inside the program.
QPixmap skeletonPicture(const QString& name);
