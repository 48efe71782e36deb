#pragma once
// Who is examined, when, by whom and for what: the Own examination's
// personal data, one value for the record, the archive file, the personal
// data dialog and the printed report.
#include <QString>
#include <QStringView>

// The sex as the dialog's two choices show it ("férfi", "nő", or neither
// selected, which only a hand-made value gives).
enum class Sex { Male, Female, Neither };

// Line 7 of the archive as written: "1" Male, "0" Female, "2" Neither.
QString sexLine(Sex sex);
// Line 7 read, as the program reads it right after a reset: a line
// beginning with '0' selects "nő"; anything else ("1", "2", "10", empty)
// leaves the reset's "férfi".
Sex sexFromLine(QStringView line);

struct PersonalData {
    QString code; // the subject's code: an archive file's name before its first '.'
    QString name;
    QString birthDate;
    QString examDate;
    QString examiner;
    QString education;
    QString topic;
    Sex sex = Sex::Male;

    friend bool operator==(const PersonalData&, const PersonalData&) = default;
};
