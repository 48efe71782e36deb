#include "app/application.h"
#include "app/command_line.h"
#include "app/first_paint.h"
#include "app/font_configuration.h"
#include "common/install_paths.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/qt_platform.h"
#include "common/reported.h"

#include <QIcon>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (const char* answer = commandLineAnswer(argc, argv)) {
        std::fputs(answer, stdout);
        return 0;
    }
    FontConfigurationLoader fonts;
    OrmixApplication app(argc, argv);
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64 })
        icon.addFile(QStringLiteral(":/ormix-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    app.loadHungarian();
    QtPlatform platform;
    app.setErrorSink([&platform](const QString& title, const QString& text) { platform.showError(title, text); });

    const InstallPaths paths = InstallPaths::fromEnvironment();
    reported([&] { paths.installSkeleton(); });

    Program program(platform, paths, app.arguments().mid(1));
    fonts.wait();
    program.startWithMainWindow();
    // The other windows are made once the main window is on the screen and
    // the events that came with it have been handled; the locked window
    // needs none of them.
    afterFirstPaint(app, [&program] {
        QTimer::singleShot(0, [&program] { reported([&] { program.createRemainingWindows(); }); });
    });
    program.mainWindow->showMaximized();
    exitAfterFirstPaintIfAsked(app);
    return app.exec();
}
