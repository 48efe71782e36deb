#pragma once
// What the personal data fields accept. Their texts end up in Windows-1250
// files, and the subject's code in archive file names.
#include <QString>
#include <QValidator>
#include <functional>

// Drops every character that Windows-1250 cannot hold: one typed is not
// taken, and a paste keeps the rest. The field says so through `lost`.
class Windows1250Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
    // Called when characters are dropped for Windows-1250 (a beep).
    void setLostHandler(std::function<void()> lost) { m_lost = std::move(lost); }

protected:
    // Calls the handler when `input` holds what Windows-1250 cannot.
    void tellLost(const QString& input) const;

private:
    std::function<void()> m_lost;
};

// A field whose text becomes one line of a file: besides what Windows-1250
// cannot hold, it drops every control character, which would break the
// line or the lines after it. Line ends and tabs, which only a paste or a
// drop brings (typing makes none), are first folded as foldPastedLine()
// says, the paste ending at the cursor.
class FileLineValidator : public Windows1250Validator {
    Q_OBJECT
public:
    using Windows1250Validator::Windows1250Validator;
    State validate(QString& input, int& pos) const override;
};

// The code field: letters turned to upper case as typed, and every character
// dropped that cannot stand in a file name (\ / : * ? " < > | and control characters).
class SubjectCodeValidator : public FileLineValidator {
    Q_OBJECT
public:
    using FileLineValidator::FileLineValidator;
    State validate(QString& input, int& pos) const override;
};

// A pasted text as one line: the runs of CR, LF and tab at both ends
// dropped with the blanks beside them (a cell copied from a spreadsheet
// brings a line end), every other run one blank.
QString pastedLine(const QString& text);
// The same for a field's whole text after a paste that ended at `pos`,
// which moves with the text; the field held no line end or tab before. A
// run at either end of the text, or one that ends the paste, is dropped.
void foldPastedLine(QString& text, int& pos);
// Every character for which `fits` is false taken out; `pos` moves with
// the text.
void dropUnfit(QString& text, int& pos, const std::function<bool(QChar)>& fits);

// A text pasted into the code field: both ends trimmed, every inner run of
// blanks, tabs and line ends one blank (a file name of the code follows).
QString pastedCode(const QString& text);
// A text pasted into another field: blanks, tabs and line ends trimmed at
// both ends.
QString pastedText(const QString& text);
// What a paste put into a field's text: the span of `after` that differs
// from `before`, found from both ends. `from` is where it starts; empty
// when nothing was put in.
QString insertedSpan(const QString& before, const QString& after, qsizetype& from);

// Upper case letter by letter, where the capital has a place in Windows-1250
// (ß and µ stay as they are).
QString subjectCodeCase(const QString& text);
// False for a character that cannot stand in a file name.
bool fitsFileName(QChar c);
// False for a control character (CR, LF, tab, ...).
bool fitsFileLine(QChar c);
