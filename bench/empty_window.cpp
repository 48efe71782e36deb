// The floor for start-up: an empty main window shown maximized with the same
// Qt, the same flags and the same exit after the first paint as ormix.
#include "common/first_paint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.showMaximized();
    exitAfterFirstPaintIfAsked(app);
    return app.exec();
}
