#pragma once
// The subject's personal data.
#include <QDialog>

class Program;

class TSzemAd : public QDialog {
    Q_OBJECT
public:
    explicit TSzemAd(Program& program);

    // The slot reset of "Új vizsgálat" empties the controls.
    void resetFields();
    // The live texts of the name and topic fields.
    QString nameText() const;
    QString topicText() const;

private:
    Program& m_program;
};
