/*
 * Builds one fixed light palette on first use and hands it to forms, so their colours stay light
 * whatever colour scheme the desktop uses.
 */
#include "common/form_colours.h"

#include <QWidget>

const QPalette& formPalette()
{
    // The light grey face the forms were laid out on, with its shades as
    // Qt's own light look draws them; set here in full, as the style's
    // standard palette itself turns dark under a dark desktop.
    static const QPalette palette = [] {
        // The shades come from the face: for the grey 239, mid is near 184, dark near 159 and
        // shadow near 118, while face.lighter(150) goes past 255 and ends at white.
        const QColor face(239, 239, 239);
        const QColor mid = face.darker(130);
        const QColor dark = face.darker(150);
        const QColor shadow = dark.darker(135);
        QColor placeholder(Qt::black);
        placeholder.setAlpha(128);
        // The seven-colour constructor sets window text, window, light, dark, mid, text and base
        // for every colour group; the calls below then override single roles.
        QPalette light(Qt::black, face, face.lighter(150), dark, mid, Qt::black, Qt::white);
        light.setColor(QPalette::Midlight, mid.lighter(110));
        light.setColor(QPalette::Button, face);
        light.setColor(QPalette::ButtonText, Qt::black);
        light.setColor(QPalette::Shadow, shadow);
        light.setColor(QPalette::BrightText, Qt::white);
        light.setColor(QPalette::HighlightedText, Qt::white);
        light.setColor(QPalette::Link, QColor(0, 0, 255));
        light.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
        light.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
        light.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
        light.setColor(QPalette::ToolTipText, Qt::black);
        light.setColor(QPalette::PlaceholderText, placeholder);
        // Highlight differs by group: blue only in the active window, so selections in inactive or
        // disabled ones show muted.
        light.setColor(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
        light.setColor(QPalette::Inactive, QPalette::Highlight, QColor(145, 141, 126));
        light.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 141, 126));
        const QColor disabledText(190, 190, 190);
        light.setColor(QPalette::Disabled, QPalette::Text, disabledText);
        light.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
        light.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
        light.setColor(QPalette::Disabled, QPalette::Base, face);
        light.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
        light.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
        return light;
    }();
    return palette;
}

void keepFormColours(QWidget* form)
{
    // Replaces the form's whole palette; its children take it on unless they set their own.
    form->setPalette(formPalette());
}
