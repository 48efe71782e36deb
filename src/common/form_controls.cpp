/*
 * Creates a form's controls at fixed pixel coordinates, each named by its component name; both
 * addButton overloads go through placeButton, so every button is named, placed and given its
 * auto-default choice the same way.
 */
#include "common/form_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Margins are cleared before adjustSize, so the label is sized to its text alone.
    label->setContentsMargins(0, 0, 0, 0);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

QLineEdit* addField(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    return field;
}

void placeButton(QPushButton* button, const char* name, const QRect& geometry, DialogDefault dialogDefault)
{
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    // Only Never changes the button; WhenFocused leaves the auto-default setting Qt gave it.
    if (dialogDefault == DialogDefault::Never)
        button->setAutoDefault(false);
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                       DialogDefault dialogDefault)
{
    auto* button = new QPushButton(caption, parent);
    placeButton(button, name, geometry, dialogDefault);
    return button;
}
