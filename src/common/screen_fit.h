#pragma once
// A window of fixed size that is larger than its screen's available area
// (a small screen, or a large scale factor) would be cut off with no way to
// its far side. Such a window gets its content in a scroll area, sized to
// the screen; a window that fits is left exactly as it is.
#include <QRect>
#include <QSize>

class QBoxLayout;
class QWidget;

// Whether a window of `size` (its frame included) fits into `available`.
bool fitsScreen(QSize size, const QRect& available);

// Watches `window`: each time it is shown on a screen too small for it,
// `content` (held in `layout`) goes into a scroll area once, and the window
// takes the screen's available size at most.
void scrollWhenTooLarge(QWidget* window, QBoxLayout* layout, QWidget* content);
