#pragma once
// What a screen reader says of the program's controls: names from their
// visible labels, descriptions that read a result, and state a sighted user
// sees in a picture (a lit lamp) exposed as state.
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

// "a VSZ. &kódja:" → "a VSZ. kódja", ". . . az újat . . ." → "az újat": the
// label as a person would say it, without access mark, dots or colon.
QString spokenLabel(const QString& caption);

// Links a field to its label: the label's access letter puts the focus into
// the field, and the field is named after the label as it is said.
void linkLabel(QLabel* label, QWidget* field);

// The name and, where given, the description a screen reader says.
void nameControl(QWidget* control, const QString& name, const QString& description = QString());

// A description that changes with what the control shows; a screen reader
// is told of each change.
void describeControl(QWidget* control, const QString& description);

// A button whose picture shows a state (the questionnaire's lamps) says it
// as its checked state; nothing on the screen changes. Called first, before
// anything else asks for the button's accessibility.
void setShownChecked(QWidget* button, bool checked);

// A picture that carries a result (a circle diagram): a chart for a screen
// reader, read by its description. Called first, as setShownChecked.
void exposeAsChart(QWidget* picture);

// An editable drop-down list said by its name (its label's words), its text
// as its value; Qt on Linux would say it by its text. Called first, as
// setShownChecked.
void sayListByName(QComboBox* box);

// Makes the interfaces behind setShownChecked, exposeAsChart and
// sayListByName known to Qt's accessibility; once, when the application
// object exists.
void installAccessibleInterfaces();
