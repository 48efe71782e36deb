#pragma once
// The program's forms are drawn for a light background: their given colours
// (red and blue scores, navy items, the yellow frames) read only on it. A
// form keeps that light look under any desktop theme, a dark one included;
// the desktop's own dialogs (files, printing, fonts, message boxes) follow
// the theme.
#include <QPalette>

class QWidget;

// The light palette of the forms: the classic light grey face, white fields,
// black text and a blue highlight that the focus ring is drawn in.
const QPalette& formPalette();

// Called first in a form's constructor, before any control copies the
// form's palette to change one colour of it.
void keepFormColours(QWidget* form);
