#include "app/application.h"

#include "app/errors.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

OrmixApplication::OrmixApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(title());
}

OrmixApplication* OrmixApplication::instance()
{
    return qobject_cast<OrmixApplication*>(QCoreApplication::instance());
}

bool OrmixApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError& error) {
        reportError(error.message());
    }
    return false;
}

void OrmixApplication::reportError(const QString& message)
{
    const QString text = errorBoxText(message);
    if (m_sink)
        m_sink(title(), text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

void OrmixApplication::loadHungarian()
{
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}

void runReported(const std::function<void()>& step)
{
    try {
        step();
    } catch (const RuntimeError& error) {
        if (OrmixApplication* app = OrmixApplication::instance())
            app->reportError(error.message());
        else
            std::fprintf(stderr, "%s\n", qPrintable(errorBoxText(error.message())));
    }
}
