#pragma once
// A widget filled by one picture stretched to its whole area.
#include <QPixmap>
#include <QWidget>

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    // A picture of the installation skeleton, decoded only when the widget is
    // first painted: a window never shown never pays for it. A picture the
    // program also carries decoded (the main window's) is painted from that
    // copy, without decoding, so it is there in the window's first paint.
    PictureWidget(const QString& skeletonName, QWidget* parent);
    ~PictureWidget() override;
    // Fill by cropping instead of stretching, so the picture keeps its shape.
    void setKeepAspect(bool keep) { m_keepAspect = keep; update(); }
    // Drops the decoded skeleton picture while the widget is hidden; it is
    // decoded again when shown.
    void setReleasedWhileHidden(bool released) { m_releasedWhileHidden = released; }
    // The picture, decoded now if it is not yet.
    const QPixmap& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    mutable QPixmap m_picture;
    QString m_skeletonName;
    bool m_keepAspect = false;
    bool m_releasedWhileHidden = false;
};

// A picture of the installation skeleton carried inside the program: its
// decoded copy where the program carries one, else the picture decoded now.
QPixmap skeletonPicture(const QString& name);
// Where the program carries that picture.
QString skeletonPicturePath(const QString& name);
