/*
 * Draws a tool button with the style's raised frame and pressed look, but with its own layout: a
 * 16-pixel glyph at the left, centred in height, and the caption beside it in a small font
 * narrowed to 95 percent. While pressed, glyph and caption both move one pixel right and down.
 */
#include "app/glyph_button.h"

#include "common/window_fonts.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

GlyphButton::GlyphButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    QFont small = arialFont(11);
    small.setStretch(95);
    setFont(small);
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // The raised frame and pressed look of the style, without its text.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const int shift = isDown() ? 1 : 0;
    // The glyph box starts 2 pixels in. The caption starts at 20, just past it.
    icon().paint(&painter, QRect(2 + shift, (height() - 16) / 2 + shift, 16, 16), Qt::AlignCenter, mode);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(20 + shift, shift, width() - 20, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
