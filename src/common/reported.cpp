#include "common/reported.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>

void reportFailure(const QString& message)
{
    // The application object shows it in its stop box; it sits above this
    // code, so it is reached by name rather than by header.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QMetaObject::invokeMethod(app, "reportError", Qt::DirectConnection, Q_ARG(QString, message)))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(errorBoxText(message)));
}
