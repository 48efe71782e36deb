#pragma once
// A widget filled by one picture stretched to its whole area.
#include <QPixmap>
#include <QWidget>

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureWidget(const QPixmap& picture, QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

// A picture of the installation skeleton carried inside the program.
QPixmap skeletonPicture(const QString& name);
