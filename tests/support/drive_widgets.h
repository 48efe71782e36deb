#pragma once
// Small helpers for driving our windows like a user.
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

// A control of a window by its component name; a missing one ends the test run.
template <typename T>
T* control(QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Types text into a widget one key at a time. Unlike QTest::keyClicks it can
// send any character, Hungarian accents and characters outside Windows-1250.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Activates a window the way the system does, through the error handler.
inline void activate(QWidget& window)
{
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &event);
}
