#pragma once
// Work that waits until the first window has reached the screen: what the
// user first sees is not held up by it.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// Calls `work` once, from the event loop, right after the first paint of any
// window of the application. Queued: the paint pass under way finishes and
// reaches the screen first. Nothing is called once `context` is gone.
inline void afterFirstPaint(QObject* context, std::function<void()> work)
{
    struct FirstPaint : QObject {
        FirstPaint(QObject* context, std::function<void()> work)
            : QObject(context)
            , m_work(std::move(work))
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && m_work) {
                QMetaObject::invokeMethod(parent(), std::move(m_work), Qt::QueuedConnection);
                m_work = nullptr;
                // Gone after this event: nothing is left to filter.
                deleteLater();
            }
            return false;
        }
        std::function<void()> m_work;
    };
    QCoreApplication::instance()->installEventFilter(new FirstPaint(context, std::move(work)));
}

// The same, one turn of the event loop later: after the events queued with
// the paint, and never in a program that leaves right after its first paint.
inline void afterFirstPaintTurn(QObject* context, std::function<void()> work)
{
    afterFirstPaint(context, [context, work = std::move(work)]() mutable {
        QTimer::singleShot(0, context, std::move(work));
    });
}

// For start-up measurements: with ORMIX_EXIT_AFTER_FIRST_PAINT set to a
// non-empty value, the process quits as soon as the first window has been
// painted, so the whole run from exec to exit is the start-up time. Without
// the variable nothing is installed. exit(), not quit(): no window is asked
// to close (the main window would ask whether to).
inline void exitAfterFirstPaintIfAsked(QCoreApplication& app)
{
    if (!qEnvironmentVariableIsEmpty("ORMIX_EXIT_AFTER_FIRST_PAINT"))
        afterFirstPaint(&app, [] { QCoreApplication::exit(0); });
}
