// The personal data dialog: what its fields accept, the mandatory fields,
// the close that copies everything into the record, the reset of
// "Új vizsgálat", and the missing-data warning.
#include "test_program.h"
#include "drive_widgets.h"

#include "questionnaire/questionnaire_window.h"
#include "subject/missing_data_warning.h"
#include "subject/personal_data_dialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// QtTest runs each private slot as a test; each _data slot supplies the rows QFETCH reads in the
// slot of the same name without the suffix.
class TestPersonalData : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void fieldsRefuseCharacters_data();
    void fieldsRefuseCharacters();
    void codeDropsPastedControlCharacters();
    void pastedTextIsOneLine_data();
    void pastedTextIsOneLine();
    void pasteThatLosesCharactersBeeps();
    void lineFieldsRefuseControlCharacters_data();
    void lineFieldsRefuseControlCharacters();
    void fieldsFromArchiveKeepTheirText();
    void rendbenNeedsNameAndTopic_data();
    void rendbenNeedsNameAndTopic();
    void onlyRendbenLeaves();
    void closeCopiesEveryField_data();
    void closeCopiesEveryField();
    void neitherSexFromArchive();
    void newExaminationEmptiesTheFields();
    void missingDataWarning();
};

namespace {

// The name is looked up as a QComboBox first and the box's own line edit is returned, so list
// boxes and plain edits are typed into the same way; any other name goes to control<QLineEdit>.
QLineEdit* edit(QWidget& window, const char* name)
{
    if (auto* box = window.findChild<QComboBox*>(QLatin1String(name)))
        return box->lineEdit();
    return control<QLineEdit>(window, name);
}

// BitBtn1 is the button captioned "Rendben", as startState checks.
void clickRendben(QWidget& dialog)
{
    QTest::mouseClick(control<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
}

// Fills the dialog by typing, as the examiner does.
void typeFields(QWidget& dialog, const PersonalData& f)
{
    // Object names paired with fields: Edit4 the code, Edit1 the name, Edit2 and Edit3 the two
    // dates, ComboBox1 to ComboBox3 the examiner, the education and the topic.
    const std::pair<const char*, QString> texts[] = { { "Edit4", f.code },         { "Edit1", f.name },
                                                      { "Edit2", f.birthDate },    { "Edit3", f.examDate },
                                                      { "ComboBox1", f.examiner }, { "ComboBox2", f.education },
                                                      { "ComboBox3", f.topic } };
    for (const auto& [name, text] : texts) {
        // Clearing first makes the typed text replace what is there, such as the "válasszon a
        // listából" text the two list boxes start with.
        edit(dialog, name)->clear();
        typeText(edit(dialog, name), text);
    }
}

} // namespace

void TestPersonalData::startState()
{
    TestProgram t;
    PersonalDataDialog& d = *t.program->personalData;
    QCOMPARE(d.windowTitle(), QStringLiteral("ORMIX személyi adatok"));
    // The dialog stays on top and has no close button in its frame; onlyRendbenLeaves checks the
    // other ways out.
    QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    const PersonalData f = d.fields();
    // The list prompt is the starting text of the examiner and education boxes, and fields()
    // returns it as their value; the topic starts empty.
    QCOMPARE(f.examiner, QStringLiteral("válasszon a listából"));
    QCOMPARE(f.education, QStringLiteral("válasszon a listából"));
    QCOMPARE(f.topic, QString());
    // "férfi" starts checked, and the record starts with Male as well.
    QVERIFY(f.sex == Sex::Male);
    QVERIFY(!(f.sex == Sex::Female));
    QCOMPARE(recordOf(*t.program).personal.sex, Sex::Male);
    // Each caption is compared with '&' removed, since those mark the access letters.
    const std::pair<const char*, const char*> captions[] = {
        { "Label4", "a VSZ. kódja:" },     { "Label1", "A Vsz. neve" },        { "Label7", "Neme" },
        { "Label2", "Szül. ideje." },      { "Label3", "A vizsg. időpontja" }, { "Label5", "Vizsgálatvezető" },
        { "Label6", "Isk. végzettsége" }, { "Label8", "A vizsgálat tárgya" },
    };
    for (const auto& [name, caption] : captions)
        QCOMPARE(control<QLabel>(d, name)->text().remove(QLatin1Char('&')), QString::fromUtf8(caption));
    // The access letters are only underlined: the captions read as they did.
    QCOMPARE(control<QRadioButton>(d, "RadioButton1")->text().remove(QLatin1Char('&')), QStringLiteral("férfi"));
    // "nő" is compared as it is: it carries no '&'.
    QCOMPARE(control<QRadioButton>(d, "RadioButton2")->text(), QStringLiteral("nő"));
    // The three list buttons share one caption.
    for (const char* name : { "Button1", "Button2", "Button3" })
        QCOMPARE(control<QPushButton>(d, name)->text(), QStringLiteral("Lista módosítása"));
    QCOMPARE(control<QPushButton>(d, "BitBtn1")->text().remove(QLatin1Char('&')), QStringLiteral("Rendben"));
    // The yellow frames lie around the two mandatory fields.
    QVERIFY(control<QWidget>(d, "Shape1")->geometry().contains(edit(d, "Edit1")->geometry()));
    QVERIFY(control<QWidget>(d, "Shape2")->geometry().contains(control<QWidget>(d, "ComboBox3")->geometry()));
}

void TestPersonalData::fieldsRefuseCharacters_data()
{
    // Each row: the field's object name, the text typed key by key, and the text the field shows
    // afterwards.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The code field turns lower case into capitals.
    QTest::newRow("code lower case") << "Edit4" << "kov12a" << "KOV12A";
    // Accented letters take their capitals, and the underscore is kept.
    QTest::newRow("code accents") << "Edit4" << "őrült_ű" << "ŐRÜLT_Ű";
    // These two letters are kept as typed.
    QTest::newRow("code keeps letters without a capital") << "Edit4" << "ßµ" << "ßµ";
    QTest::newRow("code refuses file name characters") << "Edit4" << "a\\b/c:d*e?f\"g<h>i|j" << "ABCDEFGHIJ";
    // A letter outside Windows-1250 is dropped and the letters on each side are kept.
    QTest::newRow("code refuses outside 1250") << "Edit4" << "aЖb" << "AB";
    // The name keeps case and accents; only the Cyrillic letter goes, and the blank before it
    // stays.
    QTest::newRow("name") << "Edit1" << "Kőrösi Ödön Жx" << "Kőrösi Ödön x";
    // The characters refused in the code are accepted in the name.
    QTest::newRow("name keeps file name characters") << "Edit1" << "a/b: \"c\"" << "a/b: \"c\"";
    // The date is free text: digits and dots stay, only the check mark outside Windows-1250 goes.
    QTest::newRow("birth date") << "Edit2" << "1970.05.06.✓" << "1970.05.06.";
    QTest::newRow("examination date") << "Edit3" << "2001.03.05.日" << "2001.03.05.";
    QTest::newRow("examiner") << "ComboBox1" << "Dr. Жúr" << "Dr. úr";
    // € is in Windows-1250 and stays; the ﬁ ligature is not and goes.
    QTest::newRow("education") << "ComboBox2" << "€ﬁ" << "€";
    // The trailing blank stays; only the star goes.
    QTest::newRow("topic") << "ComboBox3" << "Pályaválasztás ★" << "Pályaválasztás ";
}

void TestPersonalData::fieldsRefuseCharacters()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestProgram t;
    // qPrintable turns the field column into the const char* that edit() takes.
    QLineEdit* line = edit(*t.program->personalData, qPrintable(field));
    line->clear();
    typeText(line, typed);
    QCOMPARE(line->text(), shown);
}

void TestPersonalData::codeDropsPastedControlCharacters()
{
    TestProgram t;
    QLineEdit* code = edit(*t.program->personalData, "Edit4");
    // Pasting a control character, a lone file-name character, or one followed by a line end
    // leaves the empty code empty.
    for (const QString& pasted : { QStringLiteral("\x01"), QStringLiteral("/"), QStringLiteral("/\r\n") }) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(code->text(), QString());
    }
    // From "x/y\x01" the slash and the control character go and the letters are upper-cased: "XY".
    QGuiApplication::clipboard()->setText(QStringLiteral("x/y\x01"));
    QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(code->text(), QStringLiteral("XY"));
    // Cleared first, since a paste inserts at the cursor instead of replacing the text.
    code->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(code->text(), QStringLiteral("ABC"));
}

void TestPersonalData::pastedTextIsOneLine_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("held");
    // The CR LF a spreadsheet cell ends with is dropped.
    QTest::newRow("a spreadsheet cell") << "Edit1" << "Kovács Ödön\r\n" << "Kovács Ödön";
    QTest::newRow("a lone LF at the end") << "Edit1" << "Kovács Ödön\n" << "Kovács Ödön";
    QTest::newRow("a lone CR at the end") << "ComboBox3" << "pályaválasztás\r" << "pályaválasztás";
    QTest::newRow("empty lines at the end") << "Edit1" << "Kovács Ödön\r\n\r\n\n" << "Kovács Ödön";
    // The tab between two cells becomes one blank and the line end goes: "Dr. Kiss Anna".
    QTest::newRow("a row of cells") << "ComboBox1" << "Dr. Kiss\tAnna\r\n" << "Dr. Kiss Anna";
    // Two line ends and a tab together inside the text make a single blank.
    QTest::newRow("a run inside is one blank") << "ComboBox2" << "érettségi\r\n\r\n\tfőiskola" << "érettségi főiskola";
    // A line end in front is dropped, not turned into a blank.
    QTest::newRow("a line end in front") << "Edit2" << "\r\n1980.02.29" << "1980.02.29";
    QTest::newRow("a tab before the line end") << "Edit1" << "Kovács\t\r\n" << "Kovács";
    QTest::newRow("breaks and blanks at both ends") << "Edit1" << "\n Kovács Ödön\t" << "Kovács Ödön";
    // Only the line end becomes a blank; the blanks on both sides stay, which gives three blanks
    // after "2024.".
    QTest::newRow("blanks beside a line end stay") << "Edit3" << "2024. \r\n 03. 12." << "2024.   03. 12.";
    QTest::newRow("only a line end") << "Edit1" << "\r\n" << "";
    QTest::newRow("the code turned upper case") << "Edit4" << "kov12\r\n" << "KOV12";
    // The tab becomes a blank, the trailing LF goes, and the letters are upper-cased: "KOV 12".
    QTest::newRow("the code from two cells") << "Edit4" << "kov\t12\n" << "KOV 12";
    // What the field cannot hold is dropped, as typing drops it; the rest stays.
    QTest::newRow("another control character") << "Edit1" << "Kovács\x1B\r\n" << "Kovács";
    QTest::newRow("outside Windows-1250") << "ComboBox3" << "Жanna\r\n" << "anna";
    // The emoji lies outside the BMP and is dropped whole, while the blank before it stays.
    QTest::newRow("beyond the BMP") << "Edit1" << "Kovács 😀Ödön" << "Kovács Ödön";
    // The slash goes as it does when typed, the line end as in any paste.
    QTest::newRow("the code's file name characters") << "Edit4" << "kov/12\r\n" << "KOV12";
    // A code becomes a file name: no blanks at its ends, one between words.
    QTest::newRow("the code trimmed, a tab inside one blank") << "Edit4" << "  ab\tcd  " << "AB CD";
    // Three blanks inside become one, and the blank and tab at the end go: "KOV 12".
    QTest::newRow("the code's runs of blanks one blank") << "Edit4" << " kov   12 \t" << "KOV 12";
    // Other fields are only trimmed: the double blank inside the name stays.
    QTest::newRow("the name trimmed at both ends") << "Edit1" << "  Kovács  Ödön  " << "Kovács  Ödön";
    QTest::newRow("the topic trimmed at both ends") << "ComboBox3" << "\t pályaválasztás \t" << "pályaválasztás";
    // A paste of blanks alone leaves the field empty.
    QTest::newRow("only blanks") << "Edit1" << "   " << "";
}

// A name copied from a spreadsheet brings its line end: the paste fills the
// field, and nothing reaches the archive file as a line break.
void TestPersonalData::pastedTextIsOneLine()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, held);
    TestProgram t;
    QLineEdit* line = edit(*t.program->personalData, qPrintable(field));
    line->clear();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(line->text(), held);
    // The cursor ends after the held text, for example at 11 for "Kovács Ödön".
    QCOMPARE(line->cursorPosition(), int(held.size()));
}

// What Windows-1250 cannot hold is dropped from a paste, and the field
// beeps once for it; the rest goes in. Typing goes in as typed.
void TestPersonalData::pasteThatLosesCharactersBeeps()
{
    TestProgram t;
    QLineEdit* topic = edit(*t.program->personalData, "ComboBox3");
    topic->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Жanna és ★Ödön"));
    QTest::keyClick(topic, Qt::Key_V, Qt::ControlModifier);
    // Ж and ★ are dropped; every other character, the blanks included, goes in.
    QCOMPARE(topic->text(), QStringLiteral("anna és Ödön"));
    // One beep for the paste, although two characters were dropped.
    QCOMPARE(t.platform.beeps, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral(" és Éva"));
    QTest::keyClick(topic, Qt::Key_V, Qt::ControlModifier);
    // The leading blank of " és Éva" is trimmed, so "és" joins "Ödön"; nothing outside
    // Windows-1250 was in it, so the beep count stays at one.
    QCOMPARE(topic->text(), QStringLiteral("anna és Ödönés Éva"));
    QCOMPARE(t.platform.beeps, 1);
    // Typed blanks stay where they are typed.
    QLineEdit* code = edit(*t.program->personalData, "Edit4");
    code->clear();
    QTest::keyClicks(code, QStringLiteral(" a b "));
    // Typed text is upper-cased but not trimmed: the blanks at both ends stay.
    QCOMPARE(code->text(), QStringLiteral(" A B "));
    QGuiApplication::clipboard()->setText(QStringLiteral("x€Ж"));
    QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    // The paste is appended at the cursor: x becomes X, € stays, Ж goes.
    QCOMPARE(code->text(), QStringLiteral(" A B X€"));
    // The second paste that lost a character brings the count to two.
    QCOMPARE(t.platform.beeps, 2);
}

void TestPersonalData::lineFieldsRefuseControlCharacters_data()
{
    QTest::addColumn<QString>("field");
    // One row per line field, seven in all, each named after its field.
    for (const char* field : { "Edit4", "Edit1", "Edit2", "Edit3", "ComboBox1", "ComboBox2", "ComboBox3" })
        QTest::newRow(field) << QString::fromLatin1(field);
}

// Each of these texts becomes a line of the archive file: a line break in one
// would shift the answers when the file is read back. A paste in the middle
// of the text is one line too, its line ends at its end dropped.
void TestPersonalData::lineFieldsRefuseControlCharacters()
{
    QFETCH(QString, field);
    TestProgram t;
    QLineEdit* line = edit(*t.program->personalData, qPrintable(field));
    // "AB" with the cursor between the letters, so anything inserted would show between them.
    line->setText(QStringLiteral("AB"));
    line->setCursorPosition(1);
    // Each text holds nothing but control characters, the third a line end followed by DEL.
    const QString refused[] = { QStringLiteral("\x1B"), QStringLiteral("\x01"), QStringLiteral("\r\n\x7F") };
    for (const QString& text : refused) {
        // The percent-encoded text serves as the failure message, since control characters do not
        // print.
        const QByteArray where = text.toUtf8().toPercentEncoding();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(line->text() == QStringLiteral("AB"), where);
        // An input-method commit is the second way in beside the paste, and it is refused too.
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QCoreApplication::sendEvent(line, &typed);
        QVERIFY2(line->text() == QStringLiteral("AB"), where);
    }
    // The inner CR LF becomes a blank, ESC goes and the trailing CR LF goes: "X Y" is inserted at
    // position 1, giving "AX YB" with the cursor at 4, after the three inserted characters.
    QGuiApplication::clipboard()->setText(QStringLiteral("X\r\nY\x1B\r\n"));
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(line->text(), QStringLiteral("AX YB"));
    QCOMPARE(line->cursorPosition(), 4);
}

void TestPersonalData::fieldsFromArchiveKeepTheirText()
{
    TestProgram t;
    PersonalData f;
    // The code is lower case, which typing could not produce.
    f.code = QStringLiteral("kiss01");
    // What only a paste turns into a blank stands as the file has it.
    f.name = QStringLiteral("Kiss\tAnna");
    f.topic = QStringLiteral("a\tb");
    // setFields puts the texts in as given, without the filters that typing and pasting go
    // through.
    t.program->personalData->setFields(f);
    // The file name is the code: saving again proposes that file's names.
    QCOMPARE(t.program->personalData->fields().code, QStringLiteral("kiss01"));
    QCOMPARE(t.program->personalData->fields().name, f.name);
    QCOMPARE(t.program->personalData->fields().topic, f.topic);
    // Typing into the field turns the whole code upper case again.
    auto* code = t.program->personalData->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    // end(false) moves the cursor to the end without selecting, so the typed letter is appended.
    code->end(false);
    QTest::keyClicks(code, QStringLiteral("b"));
    // One typed letter upper-cases the whole code, including the part set from the record:
    // "KISS01B".
    QCOMPARE(t.program->personalData->fields().code, QStringLiteral("KISS01B"));
}

void TestPersonalData::rendbenNeedsNameAndTopic_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("topic");
    // Each row leaves the name, the topic or both empty.
    QTest::newRow("neither") << "" << "";
    QTest::newRow("no topic") << "Kiss Anna" << "";
    QTest::newRow("no name") << "" << "Pályaválasztás";
}

void TestPersonalData::rendbenNeedsNameAndTopic()
{
    QFETCH(QString, name);
    QFETCH(QString, topic);
    TestProgram t;
    PersonalDataDialog& d = *t.program->personalData;
    // ran shows that the script ran at all; otherwise the checks inside it could be skipped
    // without a failure.
    bool ran = false;
    t.platform.modalScripts.append([&](QDialog& shown) {
        ran = true;
        typeText(edit(shown, "Edit1"), name);
        typeText(edit(shown, "ComboBox3"), topic);
        // nameText() and topicText() read the fields as typed.
        QCOMPARE(d.nameText(), name);
        QCOMPARE(d.topicText(), topic);
        // The first click finds a mandatory field empty.
        clickRendben(shown);
        // The dialog stays open and the mandatory message is shown once.
        QVERIFY(shown.isVisible());
        QCOMPARE(t.platform.messages, QStringList { PersonalDataDialog::mandatoryMessage() });
        QCOMPARE(PersonalDataDialog::mandatoryMessage(), QStringLiteral("Adja meg a személy nevét és a vizsgálat tárgyát!"));
        QCOMPARE(recordOf(*t.program).personal.name, QString()); // nothing copied while open

        // With both mandatory fields filled, the same button closes the dialog without a second
        // message.
        edit(shown, "Edit1")->setText(QStringLiteral("Kiss Anna"));
        edit(shown, "ComboBox3")->setText(QStringLiteral("Pályaválasztás"));
        clickRendben(shown);
        QVERIFY(!shown.isVisible());
        QCOMPARE(t.platform.messages.size(), 1);
    });
    // The dialog ends Accepted, and only now does the record hold the name.
    QCOMPARE(t.platform.execModal(d), int(QDialog::Accepted));
    QVERIFY(ran);
    QCOMPARE(recordOf(*t.program).personal.name, QStringLiteral("Kiss Anna"));
}

// No title-bar buttons, and neither Escape nor the window manager's close
// leaves the dialog with the mandatory fields empty.
void TestPersonalData::onlyRendbenLeaves()
{
    TestProgram t;
    bool ran = false;
    t.platform.modalScripts.append([&](QDialog& shown) {
        ran = true;
        // Escape does not close the dialog.
        QTest::keyClick(&shown, Qt::Key_Escape);
        QVERIFY(shown.isVisible());
        // close() is refused and returns false, so a close from the window manager does nothing
        // either.
        QVERIFY(!shown.close());
        QVERIFY(shown.isVisible());
        // Enter is "Rendben", with its check.
        QTest::keyClick(edit(shown, "Edit1"), Qt::Key_Return);
        QVERIFY(shown.isVisible());
        QCOMPARE(t.platform.messages.size(), 1);
    });
    t.platform.execModal(*t.program->personalData);
    QVERIFY(ran);
}

void TestPersonalData::closeCopiesEveryField_data()
{
    // Each row: the radio button to click and the sex the record has to get.
    QTest::addColumn<QString>("radio");
    QTest::addColumn<Sex>("sex");
    QTest::newRow("férfi") << "RadioButton1" << Sex::Male;
    QTest::newRow("nő") << "RadioButton2" << Sex::Female;
}

void TestPersonalData::closeCopiesEveryField()
{
    QFETCH(QString, radio);
    QFETCH(Sex, sex);
    TestProgram t;
    PersonalData typed;
    typed.code = QStringLiteral("ko12");
    typed.name = QStringLiteral("Kőrösi Ödön");
    typed.birthDate = QStringLiteral("1970 tavasza");
    typed.examDate = QStringLiteral("2001.03.05.");
    typed.examiner = QStringLiteral("Dr. Szabó Péter");
    typed.education = QStringLiteral("főiskola");
    typed.topic = QStringLiteral("Párkapcsolat");
    t.platform.modalScripts.append([&](QDialog& shown) {
        // Sex first: the other button must let go of the first.
        QTest::mouseClick(control<QRadioButton>(shown, "RadioButton2"), Qt::LeftButton);
        QTest::mouseClick(control<QRadioButton>(shown, qPrintable(radio)), Qt::LeftButton);
        // All seven texts are typed through the filters, the code in lower case.
        typeFields(shown, typed);
        clickRendben(shown);
    });
    // onPersonalData shows the dialog modally, which runs the queued script.
    t.program->mainWindow->onPersonalData();
    const ExamRecord& r = recordOf(*t.program);
    // The code was typed in lower case and is stored upper case.
    QCOMPARE(r.personal.code, QStringLiteral("KO12"));
    QCOMPARE(r.personal.name, typed.name);
    // Free text such as "1970 tavasza" is stored as typed.
    QCOMPARE(r.personal.birthDate, typed.birthDate);
    QCOMPARE(r.personal.examDate, typed.examDate);
    QCOMPARE(r.personal.examiner, typed.examiner);
    QCOMPARE(r.personal.education, typed.education);
    QCOMPARE(r.personal.topic, typed.topic);
    QCOMPARE(r.personal.sex, sex);
    // The topic also becomes the questionnaire window's title.
    QCOMPARE(t.program->questionnaire->windowTitle(), typed.topic);
    const PersonalData f = t.program->personalData->fields();
    // After closing, the dialog still shows the chosen button checked and the other not.
    QCOMPARE(f.sex == Sex::Male, sex == Sex::Male);
    QCOMPARE(f.sex == Sex::Female, sex == Sex::Female);
}

// An archive may say neither sex; the close stores that as Female.
void TestPersonalData::neitherSexFromArchive()
{
    TestProgram t;
    PersonalData f;
    f.name = QStringLiteral("Kiss");
    f.topic = QStringLiteral("T");
    f.sex = Sex::Neither;
    t.program->personalData->setFields(f);
    // Neither radio button is checked after setFields.
    QCOMPARE(t.program->personalData->fields().sex == Sex::Male, false);
    QCOMPARE(t.program->personalData->fields().sex == Sex::Female, false);
    // copyToRecord copies without the dialog being shown.
    t.program->personalData->copyToRecord();
    QCOMPARE(recordOf(*t.program).personal.sex, Sex::Female);
}

void TestPersonalData::newExaminationEmptiesTheFields()
{
    TestProgram t;
    t.unlock();
    PersonalData f { QStringLiteral("K1"),
                        QStringLiteral("Kiss"),
                        QStringLiteral("1970"),
                        QStringLiteral("2001.03.05."),
                        QStringLiteral("Dr. Nagy"),
                        QStringLiteral("egyetem"),
                        QStringLiteral("Téma"),
                        Sex::Female };
    t.program->personalData->setFields(f);
    // Once copied, the record holds data that is in no archive file.
    t.program->personalData->copyToRecord();
    PersonalData during;
    // The script captures what the dialog shows when it opens.
    t.platform.modalScripts.append([&](QDialog&) { during = t.program->personalData->fields(); });
    // Data typed into the record is in no archive file: given up, not lost silently.
    t.platform.yesNoAnswers = { true };
    t.program->mainWindow->onNewExamination();
    // Exactly one question is asked, ending with "Eldobja?".
    QCOMPARE(t.platform.questions.size(), 1);
    QVERIFY(t.platform.questions.first().endsWith(QStringLiteral("Eldobja?")));
    // The only modal dialog shown is "SzemAd".
    QCOMPARE(t.platform.modalShown, QStringList { "SzemAd" });
    // Empty texts, not the "válasszon a listából" prompt; "férfi" selected.
    for (const QString& text : { during.code, during.name, during.birthDate, during.examDate, during.examiner,
                                 during.education, during.topic })
        QCOMPARE(text, QString());
    QVERIFY(during.sex == Sex::Male);
    QVERIFY(!(during.sex == Sex::Female));
    // The record is emptied and its sex set back to Male.
    QCOMPARE(recordOf(*t.program).personal.name, QString());
    QCOMPARE(recordOf(*t.program).personal.sex, Sex::Male);
}

void TestPersonalData::missingDataWarning()
{
    TestProgram t;
    MissingDataWarning& warning = *t.program->missingDataWarning;
    QCOMPARE(warning.windowTitle(), QStringLiteral("Hiányzó szem. adatok!!!"));
    QCOMPARE(control<QLabel>(warning, "Label1")->text(), QStringLiteral("Adja meg a Vsz. nevét és a vizsg. tárgyát !"));
    bool ran = false;
    t.platform.modalScripts.append([&](QDialog& shown) {
        ran = true;
        // BitBtn1 closes the warning and makes execModal return Accepted.
        QTest::mouseClick(control<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
        QVERIFY(!shown.isVisible());
    });
    QCOMPARE(t.platform.execModal(warning), int(QDialog::Accepted));
    QVERIFY(ran);
}

ORMIX_TEST_MAIN(TestPersonalData)
#include "test_personal_data.moc"
