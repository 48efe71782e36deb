/*
 * Builds the about dialog at fixed pixel positions: two pictures in a left column, the bold
 * product name and word-wrapped credits on the right, and a close button under them that accepts
 * the dialog.
 */
#include "app/about_window.h"

#include "common/form_colours.h"
#include "common/reported.h"
#include "common/picture_widget.h"

#include <QLabel>
#include <QPushButton>

AboutWindow::AboutWindow(ProgramState&)
{
    setObjectName(QStringLiteral("AboutForm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("Tesmar Ormix programinfó"));
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button, so
    // the dialog is left through the button below or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // The right column starts at 160 and is 244 wide, so it ends at 404 and keeps the same
    // 16-pixel margin the pictures keep on the left.
    setFixedSize(420, 300);
    setAutoFillBackground(true);

    auto* picture1 = new PictureWidget(QStringLiteral("nevjegy1.png"), this);
    picture1->setObjectName(QStringLiteral("Image1"));
    picture1->setGeometry(16, 16, 128, 128);
    auto* picture2 = new PictureWidget(QStringLiteral("nevjegy2.png"), this);
    picture2->setObjectName(QStringLiteral("Image2"));
    picture2->setGeometry(16, 156, 128, 80);

    auto* title = new QLabel(QStringLiteral("Tesmar ORMIX"), this);
    title->setObjectName(QStringLiteral("ProductName"));
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    title->setGeometry(160, 16, 244, 30);

    auto* credits = new QLabel(this);
    credits->setObjectName(QStringLiteral("Comments"));
    credits->setWordWrap(true);
    credits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    credits->setText(QStringLiteral(
        "Interperszonális kérdőív\n128 tétel, 16 szegmens, 8 oktáns\n\n"
        "A kérdőív magyar változata és értékelése:\nDr. Zendrik Vera\n\n"
        "Program: Tesmar fejlesztőcsoport\n1.0 változat"));
    credits->setGeometry(160, 56, 244, 180);

    auto* close = new QPushButton(QStringLiteral("bezár"), this);
    close->setObjectName(QStringLiteral("BezarGomb"));
    close->setGeometry(172, 256, 75, 25);
    connectReported(close, &QPushButton::clicked, this, &AboutWindow::onCloseClicked);
}

void AboutWindow::onCloseClicked()
{
    accept();
}
