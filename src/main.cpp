#include "app/application.h"
#include "app/first_paint_exit.h"
#include "common/install_paths.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/qt_platform.h"

int main(int argc, char* argv[])
{
    OrmixApplication app(argc, argv);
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
