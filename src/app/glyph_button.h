#pragma once
// A tool-bar button of fixed size with its glyph on the left and the whole
// caption beside it, in a small font so that both fit 80 pixels.
#include <QToolButton>

class GlyphButton : public QToolButton {
    Q_OBJECT
public:
    explicit GlyphButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
