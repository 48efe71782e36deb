#include "common/screen_fit.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace {

// A window's frame before the window system has told its size: a title bar
// and thin borders.
constexpr QSize AssumedFrame(8, 32);

class ScreenFit : public QObject {
public:
    ScreenFit(QWidget* window, QBoxLayout* layout, QWidget* content)
        : QObject(window)
        , m_window(window)
        , m_layout(layout)
        , m_content(content)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !m_scroll)
            fit();
        return false;
    }

private:
    QSize frame() const
    {
        const QSize known = m_window->frameGeometry().size() - m_window->geometry().size();
        return known.isEmpty() ? AssumedFrame : known;
    }

    void fit()
    {
        const QScreen* screen = m_window->screen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        const QSize whole = m_window->sizeHint().expandedTo(m_window->size());
        if (fitsScreen(whole + frame(), available))
            return;
        m_scroll = new QScrollArea(m_window);
        m_scroll->setObjectName(QStringLiteral("ScreenFitScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(false);
        // Tab goes on to the controls inside, and brings each into view.
        m_scroll->setFocusPolicy(Qt::NoFocus);
        // The layout hands back the item that held the content; it is ours.
        delete m_layout->replaceWidget(m_content, m_scroll);
        m_scroll->setWidget(m_content);
        m_layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        // Never larger than the whole content, never larger than the screen.
        m_window->setMinimumSize(QSize(100, 100));
        m_window->setMaximumSize(whole);
        const QSize room = available.size() - frame();
        m_window->resize(whole.boundedTo(room));
        m_window->move(available.topLeft());
    }

    QWidget* m_window;
    QBoxLayout* m_layout;
    QWidget* m_content;
    QScrollArea* m_scroll = nullptr;
};

} // namespace

bool fitsScreen(QSize size, const QRect& available)
{
    return size.width() <= available.width() && size.height() <= available.height();
}

void scrollWhenTooLarge(QWidget* window, QBoxLayout* layout, QWidget* content)
{
    new ScreenFit(window, layout, content);
}
