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

    // The dialog's controls as plain values: the live personal data while the
    // dialog is open, read and written by the archive.
    struct Fields {
        QString code, name, birthDate, examDate, examiner, education, topic;
        bool male = true;    // "férfi" selected
        bool female = false; // "nő" selected
    };
    Fields fields() const;
    void setFields(const Fields& fields);
    // The close step: copies every control into the record.
    void copyToRecord();

private:
    Program& m_program;
};
