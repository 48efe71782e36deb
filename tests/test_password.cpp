// The program password: its store in line 20 of standard.dat, loading at
// start-up, the change dialog and the prompt.
#include "common/errors.h"
#include "app/password_store.h"
#include "app/password_change_dialog.h"
#include "questionnaire/password_prompt.h"
#include "common/file_reader.h"
#include "test_program.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// standard.dat with `line20` as line 20 and numbered filler lines around it.
QByteArray storeWithLine20(const QByteArray& line20, int linesAfter = 2)
{
    QByteArray bytes;
    // i runs from 1 to 19, so the filler lines are numbered 1 to 19 and each ends in CR LF.
    for (int i = 1; i < 20; ++i)
        bytes += "sor " + QByteArray::number(i) + " \xE1rv\xEDzt\xFBr\x8B\r\n"; // "árvíztűrő"-like bytes
    // The given line takes the twentieth place with a CR LF end, even when it is only the prefix.
    bytes += line20 + "\r\n";
    for (int i = 0; i < linesAfter; ++i)
        bytes += "ut\xF3lag " + QByteArray::number(i) + "\r\n";
    return bytes;
}

const QByteArray Prefix = "programjelszo-hossz:"; // 20 characters before the length digit

// A letter, a digit and a blank with Alt, Ctrl or both type nothing into a
// masked field (a hidden '*' would make the next password fail); plain keys do.
void typeModifiedKeysThenSeven(QLineEdit* field)
{
    // Four modifier sets times three keys give twelve clicks per field, Alt with Shift among them.
    for (const Qt::KeyboardModifiers modifier :
         { Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
           Qt::AltModifier | Qt::ControlModifier, Qt::AltModifier | Qt::ShiftModifier })
        for (const Qt::Key key : { Qt::Key_1, Qt::Key_F, Qt::Key_Space })
            QTest::keyClick(field, key, modifier);
    // The one plain key comes last, so a field that took none of the twelve modified clicks reads
    // exactly "7".
    QTest::keyClick(field, Qt::Key_7);
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name without the suffix.
class PasswordTest : public QObject {
    Q_OBJECT
private slots:
    void loadsLine20_data();
    void loadsLine20();
    void missingStoreReportsAndStartsLocked();
    void changeRules_data();
    void changeRules();
    void keszFollowsOldPasswordField();
    void changeKeepsEveryOtherByte();
    void changeExtendsShortStore();
    void failedWriteKeepsStoreAndMemory();
    void promptAcceptsOnlyRightPassword();
    void promptWithEmptyPassword_data();
    void promptWithEmptyPassword();
    void altAndCtrlKeysTypeNothingInAnyPasswordField();
};

// Columns: the whole store file, the password expected after start-up, and the one reported error
// expected, an empty string meaning no error.
void PasswordTest::loadsLine20_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");

    // The length digit 0 gives an empty password even though digits follow it.
    QTest::newRow("length 0") << storeWithLine20(Prefix + "0123456") << "" << "";
    // Only as many characters as the digit says are taken: the trailing "999" is ignored.
    QTest::newRow("length 6") << storeWithLine20(Prefix + "6123456999") << "123456" << "";
    // Nine, the largest single digit, takes the whole "987654321".
    QTest::newRow("length 9") << storeWithLine20(Prefix + "9987654321") << "987654321" << "";
    // A non-digit where the length stands is reported with this exact text and leaves the password
    // empty.
    QTest::newRow("non-digit") << storeWithLine20(Prefix + "x123456") << ""
                               << "'x' is not a valid integer value.";
    QByteArray nineteen;
    for (int i = 1; i <= 19; ++i)
        nineteen += Prefix + "6123456\r\n";
    QTest::newRow("19 lines") << nineteen << "" << "";
    QTest::newRow("line 20 of 20 characters") << storeWithLine20(Prefix) << "" << "";
    // The digit asks for nine characters but only "123" remain on the line, and what is there is
    // taken.
    QTest::newRow("line 20 shorter than its length") << storeWithLine20(Prefix + "9123") << "123" << "";
    // Every CR LF becomes a lone LF; lines are still counted, and the password "abcdefg" (digit 7)
    // is still found.
    QTest::newRow("lone LF line ends") << QByteArray(storeWithLine20(Prefix + "7abcdefg")).replace("\r\n", "\n")
                                       << "abcdefg" << "";
}

// The store is written before start(), so start-up loading reads it; the test then checks the
// password in program state and the errors the test platform collected.
void PasswordTest::loadsLine20()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, password);
    QFETCH(QString, error);
    // The program is left unstarted, which leaves room to replace standard.dat before it is read.
    auto t = TestProgram::unstarted();
    writeTestFile(t->paths.standardDat(), store);
    t->program->start();
    QCOMPARE(t->program->state().programPassword(), password);
    // An empty error column stands for an empty error list, not a list holding one empty string.
    QCOMPARE(t->platform.errors, error.isEmpty() ? QStringList() : QStringList { error });
}

void PasswordTest::missingStoreReportsAndStartsLocked()
{
    // The program is built with these two command-line arguments but not started yet.
    auto t = TestProgram::unstarted({ QStringLiteral("_ass=;"), QStringLiteral("x.orx") });
    // Removing the store makes start-up meet a missing file.
    QFile::remove(t->paths.standardDat());
    t->program->start();
    // Exactly one error is reported, and start-up goes on after it.
    QCOMPARE(t->platform.errors, QStringList { QStringLiteral("File not found.") });
    QCOMPARE(t->program->state().programPassword(), QString());
    // The command-line password is not applied without a store, so the
    // program is still locked although the empty text is the password.
    QVERIFY(!t->program->mainWindow->unlocked());
    // The missing store does not stop the main window or the password-change dialog from being
    // created.
    QVERIFY(t->program->mainWindow && t->program->passwordChange); // every window was created
}

// Every row starts from the password 123456 that the default TestProgram holds, as the fallback in
// changeRules shows; the old text must match it, the new text must be 6 to 9 digits, and the
// confirmation must equal the new text.
void PasswordTest::changeRules_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("valid");

    // Six digits is the lower bound and is accepted.
    QTest::newRow("6 digits") << "123456" << "654321" << "654321" << true;
    // Nine digits, the upper bound, is accepted; its length still fits the single length digit.
    QTest::newRow("9 digits") << "123456" << "987654321" << "987654321" << true;
    QTest::newRow("7 digits") << "123456" << "1234567" << "1234567" << true;
    // Five digits is one below the lower bound and is refused.
    QTest::newRow("5 digits") << "123456" << "12345" << "12345" << false;
    // Ten digits would need a two-digit length and is refused.
    QTest::newRow("10 digits") << "123456" << "1234567890" << "1234567890" << false;
    // A non-digit refuses the new password even at a valid length.
    QTest::newRow("a letter") << "123456" << "12345a" << "12345a" << false;
    // The confirmation differs in its last digit only.
    QTest::newRow("confirmation differs") << "123456" << "654321" << "654320" << false;
    // The old text is wrong by one digit.
    QTest::newRow("wrong old password") << "123457" << "654321" << "654321" << false;
    // An empty old field is refused because the current password is not empty;
    // changeExtendsShortStore shows it accepted when the password is empty.
    QTest::newRow("empty old password") << "" << "654321" << "654321" << false;
}

void PasswordTest::changeRules()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, confirm);
    QFETCH(bool, valid);

    // A started program with the default store; its bytes are kept to prove that a refused change
    // writes nothing.
    TestProgram t;
    const QByteArray before = readTestFile(t.paths.standardDat());
    // The script runs when the platform shows the dialog modally, so it has to be queued before
    // onPasswordChange opens it.
    t.platform.modalScripts.append([&](QDialog& dialog) {
        auto* kesz = dialog.findChild<QPushButton*>(QStringLiteral("KeszGomb"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("RegiEdit")), oldText);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("UjEdit")), newText);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("MegerositEdit")), confirm);
        // On the first showing nothing has disabled it, not even an empty old field.
        QVERIFY(kesz->isEnabled());
        // The click replaces InputPage with SuccessPage or FailPage, depending on whether all
        // three fields pass.
        QTest::mouseClick(kesz, Qt::LeftButton);
        QWidget* page = dialog.findChild<QWidget*>(valid ? QStringLiteral("SuccessPage") : QStringLiteral("FailPage"));
        QVERIFY(page->isVisible());
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("InputPage"))->isVisible());
        // The RendbenGomb on whichever page is shown closes the whole dialog.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("RendbenGomb")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    t.unlock();
    t.program->mainWindow->onPasswordChange();
    // An empty queue shows that the dialog was shown and its script consumed.
    QVERIFY(t.platform.modalScripts.isEmpty());
    // A refused change keeps 123456 in memory; an accepted one holds the new text.
    QCOMPARE(t.program->state().programPassword(), valid ? newText : QStringLiteral("123456"));
    // A refusal leaves every byte of the file as it was; an acceptance is checked by loading the
    // password back from the file rather than by comparing bytes.
    if (!valid)
        QCOMPARE(readTestFile(t.paths.standardDat()), before);
    else
        QCOMPARE(loadPassword(t.paths.standardDat()), newText);
    // Neither outcome reports an error.
    QCOMPARE(t.platform.errors, QStringList());
}

void PasswordTest::keszFollowsOldPasswordField()
{
    TestProgram t;
    t.unlock();
    t.platform.modalScripts.append([](QDialog& dialog) {
        auto* kesz = dialog.findChild<QPushButton*>(QStringLiteral("KeszGomb"));
        auto* regi = dialog.findChild<QLineEdit*>(QStringLiteral("RegiEdit"));
        // At the first showing "kész" is enabled although RegiEdit is empty.
        QVERIFY(kesz->isEnabled());
        QTest::keyClicks(regi, QStringLiteral("12"));
        QVERIFY(kesz->isEnabled());
        // Deleting both typed characters empties the field, and that change disables the button.
        QTest::keyClick(regi, Qt::Key_Backspace);
        QTest::keyClick(regi, Qt::Key_Backspace);
        QVERIFY(!kesz->isEnabled());
        // One character is enough to enable it again.
        QTest::keyClicks(regi, QStringLiteral("1"));
        QVERIFY(kesz->isEnabled());
        // Rejecting leaves without a change; the second showing follows from this state.
        dialog.reject();
    });
    t.program->mainWindow->onPasswordChange();
    // The next showing empties the field, and that change disables "kész".
    t.platform.modalScripts.append([](QDialog& dialog) {
        // The "1" typed before is gone.
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("RegiEdit"))->text(), QString());
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("KeszGomb"))->isEnabled());
        dialog.reject();
    });
    t.program->mainWindow->onPasswordChange();
    QVERIFY(t.platform.modalScripts.isEmpty());
}

void PasswordTest::changeKeepsEveryOtherByte()
{
    auto t = TestProgram::unstarted();
    const QByteArray store = storeWithLine20(Prefix + "9987654321 vége");
    writeTestFile(t->paths.standardDat(), store);
    t->program->start();
    // Nine characters are loaded; the text after them is not part of the password.
    QCOMPARE(t->program->state().programPassword(), QStringLiteral("987654321"));

    t->platform.modalScripts.append([](QDialog& dialog) {
        // Opened once and left, then opened again: every showing starts empty.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("RegiEdit")), QStringLiteral("987654321"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("UjEdit")), QStringLiteral("111222"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("MegerositEdit")), QStringLiteral("111222"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("KeszGomb")), Qt::LeftButton);
    });
    t->program->mainWindow->onPasswordChange();

    QByteArray expected = store;
    const int pos = expected.indexOf(Prefix) + 20; // position 21, 0-based 20
    // Seven bytes are overwritten in place: "9987654" becomes "6111222", the new length digit and
    // the six new digits, and the file keeps its size.
    expected.replace(pos, 7, "6111222");
    const QByteArray written = readTestFile(t->paths.standardDat());
    // The whole file is compared, so the filler lines, the CR LF ends and the trailing lines have
    // to come back byte for byte.
    QCOMPARE(written, expected);
    // After the six new digits (positions 22 to 27) the old 7th to 9th
    // digits still stand at positions 28 to 30.
    QCOMPARE(written.mid(pos + 7, 3), QByteArray("321"));
    // Loading takes only six characters after the digit 6, so the leftover "321" is not part of
    // the password.
    QCOMPARE(loadPassword(t->paths.standardDat()), QStringLiteral("111222"));
}

void PasswordTest::changeExtendsShortStore()
{
    auto t = TestProgram::unstarted();
    writeTestFile(t->paths.standardDat(), "egy\r\nketto\r\n");
    t->program->start();
    QCOMPARE(t->program->state().programPassword(), QString());
    // RegiEdit is left untouched, since the current password is empty.
    t->platform.modalScripts.append([](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("UjEdit")), QStringLiteral("24681357"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("MegerositEdit")), QStringLiteral("24681357"));
        // With an empty program password the empty old field is right, and
        // on the first showing "kész" takes it.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("KeszGomb")), Qt::LeftButton);
    });
    t->unlock();
    t->program->mainWindow->onPasswordChange();
    QCOMPARE(t->program->state().programPassword(), QStringLiteral("24681357"));
    const QStringList lines = readLines(t->paths.standardDat(), FileErrorStyle::InOut);
    // The two-line store has grown to exactly 20 lines.
    QCOMPARE(lines.size(), 20);
    // The existing first line is kept.
    QCOMPARE(lines.at(0), QStringLiteral("egy"));
    QCOMPARE(lines.at(19), QString(20, QLatin1Char(' ')) + QStringLiteral("824681357"));
}

void PasswordTest::failedWriteKeepsStoreAndMemory()
{
    TestProgram t;
    // Bytes kept to compare after the write has failed.
    const QByteArray before = readTestFile(t.paths.standardDat());
    t.platform.modalScripts.append([&](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("RegiEdit")), QStringLiteral("123456"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("UjEdit")), QStringLiteral("555666"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("MegerositEdit")), QStringLiteral("555666"));
        {
            // The disk takes no more bytes: the store cannot be replaced.
            FileSizeLimit full(0);
            // The limit lasts only for this block, so only the write this click starts meets a
            // full disk.
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("KeszGomb")), Qt::LeftButton);
        }
        // The dialog still shows SuccessPage after the failed write.
        QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("SuccessPage"))->isVisible());
    });
    t.unlock();
    t.program->mainWindow->onPasswordChange();
    // The failure is reported once, naming the store by its native path.
    QCOMPARE(t.platform.errors,
             QStringList { QStringLiteral("Cannot create file %1.").arg(nativePath(t.paths.standardDat())) });
    // The program holds the new password in memory although the file was not replaced.
    QCOMPARE(t.program->state().programPassword(), QStringLiteral("555666"));
    // The old store is left whole; the failed replacement neither truncated nor partly wrote it.
    QCOMPARE(readTestFile(t.paths.standardDat()), before);
}

void PasswordTest::promptAcceptsOnlyRightPassword()
{
    TestProgram t;
    // The same prompt object is shown four times below, so its field keeps whatever each showing
    // leaves in it.
    PasswordPrompt& prompt = *t.program->passwordPrompt;
    auto* field = prompt.findChild<QLineEdit*>(QStringLiteral("Password"));

    // Wrong password by Enter: closes, not accepted, field emptied.
    t.platform.modalScripts.append([&](QDialog& dialog) {
        QTest::keyClicks(field, QStringLiteral("654321"));
        // Return goes to the dialog itself, not the field, and submits the wrong text.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    });
    t.platform.execModal(prompt);
    QVERIFY(!t.program->state().passwordAccepted());
    // A refused password is wiped from the field.
    QCOMPARE(field->text(), QString());

    // Escape: closes, keeps the typed text.
    t.platform.modalScripts.append([&](QDialog& dialog) {
        QTest::keyClicks(field, QStringLiteral("1234"));
        // Escape closes without a check, so the partial text stays for the next showing.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
    t.platform.execModal(prompt);
    QVERIFY(!t.program->state().passwordAccepted());
    QCOMPARE(field->text(), QStringLiteral("1234"));

    // The rest of the right password, then "rendben".
    t.platform.modalScripts.append([&](QDialog& dialog) {
        // "1234" kept from the Escape plus "56" gives "123456", the default password.
        QTest::keyClicks(field, QStringLiteral("56"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    t.platform.execModal(prompt);
    QVERIFY(t.program->state().passwordAccepted());
    // An accepted password is wiped too.
    QCOMPARE(field->text(), QString());

    // Showing it again resets the flag.
    t.platform.execModal(prompt);
    QVERIFY(!t.program->state().passwordAccepted());
}

void PasswordTest::promptWithEmptyPassword_data()
{
    QTest::addColumn<QByteArray>("line20");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // Prefix + "0" gives the empty password, which the empty field matches.
    QTest::newRow("empty password, empty field") << Prefix + "0" << "" << true;
    // A single typed blank is compared as it is and does not match the empty password.
    QTest::newRow("empty password, a blank typed") << Prefix + "0" << " " << false;
    // An empty field does not match a six-digit password.
    QTest::newRow("a password, empty field") << Prefix + "6123456" << "" << false;
}

// "rendben" on an empty field accepts exactly when the password is empty.
void PasswordTest::promptWithEmptyPassword()
{
    QFETCH(QByteArray, line20);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    auto t = TestProgram::unstarted();
    writeTestFile(t->paths.standardDat(), storeWithLine20(line20));
    t->program->start();
    // No load error means the row's password is the one in effect.
    QVERIFY(t->platform.errors.isEmpty());
    PasswordPrompt& prompt = *t->program->passwordPrompt;
    t->platform.modalScripts.append([&](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Password")), typed);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        // OKBtn closes the prompt whether or not the text matched; only the accepted flag tells
        // the two apart.
        QVERIFY(!dialog.isVisible());
    });
    t->platform.execModal(prompt);
    QCOMPARE(t->program->state().passwordAccepted(), accepted);
}

void PasswordTest::altAndCtrlKeysTypeNothingInAnyPasswordField()
{
    TestProgram t;
    t.unlock();
    QStringList typed;
    t.platform.modalScripts.append([&](QDialog& dialog) {
        // All three fields of the change dialog get the twelve modified clicks and the 7 within
        // one showing.
        for (const char* name : { "RegiEdit", "UjEdit", "MegerositEdit" }) {
            auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
            typeModifiedKeysThenSeven(field);
            // Each field's text is recorded with its name, so a failing comparison shows which
            // field took a character.
            typed << QLatin1String(name) + QLatin1Char('=') + field->text();
        }
        dialog.reject();
    });
    t.program->mainWindow->onPasswordChange();

    // The prompt is checked in its own showing after the change dialog was rejected.
    PasswordPrompt& prompt = *t.program->passwordPrompt;
    t.platform.modalScripts.append([&](QDialog& dialog) {
        auto* field = prompt.findChild<QLineEdit*>(QStringLiteral("Password"));
        typeModifiedKeysThenSeven(field);
        typed << QStringLiteral("Password=") + field->text();
        dialog.reject();
    });
    t.platform.execModal(prompt);
    // Every field, the prompt's included, holds only the plain 7.
    QCOMPARE(typed, (QStringList { QStringLiteral("RegiEdit=7"), QStringLiteral("UjEdit=7"),
                                   QStringLiteral("MegerositEdit=7"), QStringLiteral("Password=7") }));
}

ORMIX_TEST_MAIN(PasswordTest)
#include "test_password.moc"
