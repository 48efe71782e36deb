#include "app/application.h"
#include "app/command_line.h"
#include "app/first_paint.h"
#include "app/font_configuration.h"
#include "common/install_paths.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/qt_platform.h"
#include "common/lazy_icon.h"
#include "common/picture_widget.h"
#include "common/reported.h"

#include <QIcon>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (const char* answer = commandLineAnswer(argc, argv)) {
        std::fputs(answer, stdout);
        return 0;
    }
    FontConfigurationLoader fonts;
    OrmixApplication app(argc, argv);
    fonts.applicationCreated();
    // The main window's picture, decoded while everything else starts (not
    // before the application object: the first thread to make an object is
    // the program's main thread).
    decodeSkeletonPictureEarly(QLatin1String(MainWindow::PictureName));
    QStringList iconSizes;
    for (int size : { 16, 24, 32, 48, 64 })
        iconSizes << QStringLiteral(":/ormix-%1.png").arg(size);
    app.setWindowIcon(lazyIcon(iconSizes));
    app.loadHungarian();
    QtPlatform platform;
    app.setErrorSink([&platform](const QString& title, const QString& text) { platform.showError(title, text); });

    const InstallPaths paths = InstallPaths::fromEnvironment();
    reported([&] { paths.installSkeleton(); });

    Program program(platform, paths, app.arguments().mid(1));
    fonts.wait();
    program.startWithMainWindow();
    program.mainWindow->showMaximized();
    exitAfterFirstPaintIfAsked(app);
    return app.exec();
}
