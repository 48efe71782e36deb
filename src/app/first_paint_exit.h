#pragma once
// For start-up measurements: with ORMIX_EXIT_AFTER_FIRST_PAINT set to a
// non-empty value, the process quits as soon as the first window has been
// painted, so the whole run from exec to exit is the start-up time. Without
// the variable nothing is installed.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

inline void exitAfterFirstPaintIfAsked(QCoreApplication& app)
{
    if (qEnvironmentVariableIsEmpty("ORMIX_EXIT_AFTER_FIRST_PAINT"))
        return;
    struct FirstPaint : QObject {
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Queued: the paint pass under way finishes and reaches the
            // screen before the event loop ends. exit(), not quit(): no
            // window is asked to close (the main window would ask whether to).
            if (event->type() == QEvent::Paint && !m_seen) {
                m_seen = true;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            }
            return false;
        }
        bool m_seen = false;
    };
    app.installEventFilter(new FirstPaint(&app));
}
