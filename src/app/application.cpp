#include "app/application.h"

#include "common/reported.h"
#include "common/accessible_names.h"
#include "common/enter_key.h"
#include "common/errors.h"
#include "common/focus_ring.h"
#include "common/form_colours.h"
#include "common/program_style.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

OrmixApplication::OrmixApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(title());
    // Every window's style answers as the program wants (password fields,
    // the locked menu bar); nothing else of the look changes.
    ProgramStyle::install();
    // The light look the forms are drawn for, whatever the desktop's theme
    // gives: the controls under a style sheet take the application's
    // palette, not their form's.
    setPalette(formPalette());
    // The focus plainly seen, and what a screen reader needs beyond names.
    FocusRing::install();
    // Enter presses the focused button, as on the desktop.
    EnterKey::install();
    installAccessibleInterfaces();
}

OrmixApplication* OrmixApplication::instance()
{
    return qobject_cast<OrmixApplication*>(QCoreApplication::instance());
}

bool OrmixApplication::notify(QObject* receiver, QEvent* event)
{
    // Our handlers catch their own failures (reported(), connectReported());
    // one that still arrives here is a fault of ours: say so and go on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "ormix: internal error: unreported failure \"%s\" in an event handler\n",
                     qPrintable(error.message()));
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
