// The floor for the locked main window's text: an empty main window, as
// empty_window.cpp, plus the text the locked main window shows (its four
// disabled menus, the bold "jelszó:" label on a raised panel and a password
// field), the font configuration read aside as ormix reads it. The same Qt,
// flags and exit after the first paint; nothing else of the program.
#include "app/font_configuration.h"
#include "common/first_paint.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <optional>

int main(int argc, char* argv[])
{
    std::optional<FontConfigurationReading> fonts;
    fonts.emplace(argc, argv);
    QApplication app(argc, argv);
    fonts->wait();
    QMainWindow window;
    for (const char* title : { "Fájl", "Vizsgálat", "Beállítások", "Súgó" })
        window.menuBar()->addMenu(QString::fromUtf8(title))->setEnabled(false);
    auto* centre = new QWidget(&window);
    window.setCentralWidget(centre);
    auto* panel = new QFrame(centre);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setGeometry(8, 8, 201, 41);
    auto* label = new QLabel(QStringLiteral("jelszó:"), panel);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(10, 12, 52, 17);
    auto* field = new QLineEdit(panel);
    field->setEchoMode(QLineEdit::Password);
    field->setGeometry(66, 9, 121, 23);
    window.showMaximized();
    exitAfterFirstPaintIfAsked(app);
    return app.exec();
}
