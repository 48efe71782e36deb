#include "questionnaire/background_screen.h"

#include "common/form_colours.h"
#include "common/picture_widget.h"
#include "common/reported.h"
#include "state/program_state.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

BackgroundScreen::BackgroundScreen(ProgramState& state)
{
    setObjectName(QStringLiteral("HatterForm"));
    keepFormColours(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Decoded at "Felvétel", when the screen is first shown, and dropped
    // again when the screen goes.
    auto* picture = new PictureWidget(QStringLiteral("hatter.png"), this);
    picture->setReleasedWhileHidden(true);
    picture->setObjectName(QStringLiteral("Image1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    // The questionnaire took it down when it closed.
    connectReported(&state, &ProgramState::questionnaireClosed, this, &BackgroundScreen::close);
}

void BackgroundScreen::showCovering()
{
    // The picture gives the window no size of its own, and a window without
    // a size is never mapped: start it on the whole screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    showFullScreen();
}
