#pragma once
// The controls of a form laid out in fixed pixel coordinates: each is made
// with its component name as object name (tests find it by that name) and
// put at its place.
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A label at a fixed place and size.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// A label whose top left corner is given; it is as large as its text, and
// setLabelText keeps it so.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft);
void setLabelText(QLabel* label, const QString& text);
QLineEdit* addField(QWidget* parent, const char* name, const QRect& geometry);

// Whether a button becomes its dialog's default, which Enter in another
// control presses, once it has had the focus (Qt's auto-default).
enum class DialogDefault { Never, WhenFocused };

// Names a button and puts it at its place.
void placeButton(QPushButton* button, const char* name, const QRect& geometry,
                 DialogDefault dialogDefault = DialogDefault::Never);
// A button at a fixed place and size; by default one that Enter in another
// control of its window does not press.
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                       DialogDefault dialogDefault = DialogDefault::Never);
// The same for a button class of a window's own, derived from QPushButton.
template <typename Button>
Button* addButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                  DialogDefault dialogDefault = DialogDefault::Never)
{
    auto* button = new Button(caption, parent);
    placeButton(button, name, geometry, dialogDefault);
    return button;
}
