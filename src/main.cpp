#include "app/application.h"
#include "app/command_line.h"
#include "app/first_paint_exit.h"
#include "common/install_paths.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/qt_platform.h"

#include <QIcon>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (const char* answer = commandLineAnswer(argc, argv)) {
        std::fputs(answer, stdout);
        return 0;
    }
    OrmixApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/ormix-256.png")));
    app.loadHungarian();
    QtPlatform platform;
    app.setErrorSink([&platform](const QString& title, const QString& text) { platform.showError(title, text); });

    const InstallPaths paths = InstallPaths::fromEnvironment();
    reported([&] { paths.installSkeleton(); });

    Program program(platform, paths, app.arguments().mid(1));
    program.start();
    program.mainWindow->showMaximized();
    exitAfterFirstPaintIfAsked(app);
    return app.exec();
}
