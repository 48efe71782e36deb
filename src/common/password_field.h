#pragma once
// A masked field for the program password. A key pressed with Alt or Ctrl
// is no text for it: such keys still edit (undo, paste, select all), but
// never type their letter as a hidden '*'.
#include <QLineEdit>

class PasswordField : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordField(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
