#include "common/form_colours.h"

#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

const QPalette& formPalette()
{
    // Fusion's own palette is the light one the forms were laid out in,
    // whatever the desktop's theme and the application's style say.
    static const QPalette palette = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion ? fusion->standardPalette() : QPalette(QColor(239, 239, 239));
    }();
    return palette;
}

void keepFormColours(QWidget* form)
{
    form->setPalette(formPalette());
}
