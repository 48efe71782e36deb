#pragma once
// A widget filled by one picture stretched to its whole area.
#include <QPixmap>
#include <QWidget>

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureWidget(const QPixmap& picture, QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    // Fill by cropping instead of stretching, so the picture keeps its shape.
    void setKeepAspect(bool keep) { m_keepAspect = keep; update(); }
    const QPixmap& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_keepAspect = false;
};

// A picture of the installation skeleton carried inside the program.
QPixmap skeletonPicture(const QString& name);
