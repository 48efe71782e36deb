/*
 * A frameless window whose only content is one picture laid out edge to edge with no margins;
 * showCovering shows it full screen.
 */
#include "app/background_screen.h"

#include "app/picture_widget.h"

#include <QVBoxLayout>

THatterForm::THatterForm(Program&)
{
    setObjectName(QStringLiteral("HatterForm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* picture = new PictureWidget(skeletonPicture(QStringLiteral("hatter.png")), this);
    picture->setObjectName(QStringLiteral("Image1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
}

void THatterForm::showCovering()
{
    showFullScreen();
}
