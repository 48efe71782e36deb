// The archive file as bytes: the writer's exact output and the reader's
// tolerance of short, odd and hand-edited files.
#include "common/errors.h"
#include "record/archive_format.h"
#include "test_files.h"

namespace {

QByteArray line8Of(char digit)
{
    return QByteArray(ItemCount, digit);
}

} // namespace

// Each X_data slot fills a QTest table whose rows the slot X of the same name runs one at a time,
// fetching the columns by name.
class TestArchiveFormat : public QObject {
    Q_OBJECT
private slots:
    void writesExactBytesAndReadsThemBack();
    void refusesLineBreaksInTexts_data();
    void refusesLineBreaksInTexts();
    void answerLine_data();
    void answerLine();
    void shortFiles_data();
    void shortFiles();
    void sexLine_data();
    void sexLine();
    void code_data();
    void code();
};

// The writer is checked byte for byte against a hand-built file: eight lines, each ended by CR LF,
// with the texts in Windows-1250 and Female written as "0". Those bytes are then parsed, and every
// field must come back unchanged.
void TestArchiveFormat::writesExactBytesAndReadsThemBack()
{
    ArchiveContent content;
    content.personal.name = QStringLiteral("Őri Ödön Űrhajós");
    content.personal.birthDate = QStringLiteral("1961. május 4.");
    content.personal.examDate = QStringLiteral("2024.03.12");
    content.personal.examiner = QStringLiteral("Dr. Tőzsér Šárka");
    content.personal.education = QStringLiteral("főiskola, műszaki");
    content.personal.topic = QStringLiteral("munkaalkalmasság");
    content.personal.sex = Sex::Female;
    // The answers cycle 0, 1, 2, so for example item 5 (n = 4) holds 1. The byte line built below
    // spells out the same digits, '0' + 1 giving '1'.
    for (int n = 0; n < ItemCount; ++n)
        content.answers[n] = std::uint8_t(n % 3);

    QByteArray answers;
    for (int n = 0; n < ItemCount; ++n)
        answers += char('0' + n % 3);
    // Windows-1250: Ő D5, Ö D6, Ű DB, á E1, ő F5, Š 8A, ű FB, ó F3 ...
    const QByteArray expected = "\xD5ri \xD6" "d\xF6n \xDBrhaj\xF3s\r\n"
                                "1961. m\xE1jus 4.\r\n"
                                "2024.03.12\r\n"
                                "Dr. T\xF5zs\xE9r \x8A\xE1rka\r\n"
                                "f\xF5iskola, m\xFBszaki\r\n"
                                "munkaalkalmass\xE1g\r\n"
                                "0\r\n"
                                + answers + "\r\n";
    // The literal is split after \xD6 because a hex escape would otherwise take the following 'd'
    // as one of its digits.
    QCOMPARE(formatArchive(content), expected);

    const ArchiveContent back = parseArchive(expected);
    QCOMPARE(back.personal.name, content.personal.name);
    QCOMPARE(back.personal.birthDate, content.personal.birthDate);
    QCOMPARE(back.personal.examDate, content.personal.examDate);
    QCOMPARE(back.personal.examiner, content.personal.examiner);
    QCOMPARE(back.personal.education, content.personal.education);
    QCOMPARE(back.personal.topic, content.personal.topic);
    QCOMPARE(back.personal.sex, content.personal.sex);
    QCOMPARE(back.storedSexLine, QStringLiteral("0"));
    QVERIFY(back.answers == content.answers);
}

// One row puts CR LF into each of the six text lines in turn. The further rows show that a lone
// CR, a lone LF and a line end at the very end of a text are refused as well.
void TestArchiveFormat::refusesLineBreaksInTexts_data()
{
    QTest::addColumn<int>("line"); // 1..6 (line 7 is made from the sex)
    QTest::addColumn<QString>("text");
    for (int line = 1; line <= 6; ++line)
        QTest::addRow("CR LF in line %d", line) << line << QStringLiteral("első\r\nmásodik");
    QTest::newRow("lone CR") << 1 << QStringLiteral("első\rmásodik");
    QTest::newRow("lone LF") << 6 << QStringLiteral("első\nmásodik");
    QTest::newRow("line end at the end") << 4 << QStringLiteral("Dr. Kiss\n");
}

void TestArchiveFormat::refusesLineBreaksInTexts()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    ArchiveContent content;
    QString* texts[] = { &content.personal.name,      &content.personal.birthDate, &content.personal.examDate,
                         &content.personal.examiner,  &content.personal.education, &content.personal.topic };
    *texts[line - 1] = text;
    // formatArchive has to throw a RuntimeError whose message names the offending line; returning
    // normally fails the test.
    try {
        formatArchive(content);
        QFAIL("a text with a line break was formatted");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.message(), QStringLiteral("Line break in the text of archive line %1").arg(line));
    }
}

// Each row changes one place of an otherwise uniform line. Digits are kept as their value, even 3,
// 7 or 9. Any other byte (a letter, 0xF5, a blank) reads as AnswerFalse. An expectedOthers of -1
// marks the short-line row, which is checked differently.
void TestArchiveFormat::answerLine_data()
{
    QTest::addColumn<QByteArray>("line8");
    QTest::addColumn<int>("item");          // 1..128
    QTest::addColumn<int>("expected");      // the item's answer
    QTest::addColumn<int>("expectedOthers"); // every other item

    QByteArray letter = line8Of('1');
    letter[40] = 'x';
    QTest::newRow("non-digit gives nem igaz") << letter << 41 << int(AnswerFalse) << int(AnswerTrue);
    QByteArray accented = line8Of('2');
    accented[0] = '\xF5';
    QTest::newRow("accented letter gives nem igaz") << accented << 1 << int(AnswerFalse) << int(AnswerNone);
    QByteArray blank = line8Of('1');
    blank[127] = ' ';
    QTest::newRow("blank in the last place") << blank << 128 << int(AnswerFalse) << int(AnswerTrue);
    QByteArray seven = line8Of('0');
    seven[9] = '7';
    QTest::newRow("digit 7 is kept") << seven << 10 << 7 << int(AnswerFalse);
    QByteArray three = line8Of('2');
    three[63] = '3';
    QTest::newRow("digit 3 is kept") << three << 64 << 3 << int(AnswerNone);
    QTest::newRow("nine") << QByteArray(line8Of('1')).replace(127, 1, "9") << 128 << 9 << int(AnswerTrue);
    // A line of 100 bytes answers items 1..100 as written, and items 101 onward stay AnswerNone.
    QTest::newRow("short line: the rest not answered") << QByteArray(100, '1') << 101 << int(AnswerNone) << -1;
    // Three extra bytes beyond ItemCount leave every item at AnswerFalse.
    QTest::newRow("longer line: the rest ignored") << line8Of('0') + "111" << 128 << int(AnswerFalse)
                                                   << int(AnswerFalse);
}

void TestArchiveFormat::answerLine()
{
    QFETCH(QByteArray, line8);
    QFETCH(int, item);
    QFETCH(int, expected);
    QFETCH(int, expectedOthers);

    const ArchiveContent content = parseArchive("n\r\nb\r\ne\r\nv\r\ni\r\nt\r\n1\r\n" + line8 + "\r\nextra\r\n");
    QCOMPARE(int(content.answers[item - 1]), expected);
    // When every other item has the same expected value, all of them are compared; otherwise the
    // short-line split is checked.
    if (expectedOthers >= 0) {
        for (int n = 1; n <= ItemCount; ++n) {
            if (n != item)
                QCOMPARE(int(content.answers[n - 1]), expectedOthers);
        }
    } else {
        // A short line: the items it holds as written, the rest not answered.
        for (int n = 1; n < item; ++n)
            QCOMPARE(int(content.answers[n - 1]), int(AnswerTrue));
        for (int n = item; n <= ItemCount; ++n)
            QCOMPARE(int(content.answers[n - 1]), int(AnswerNone));
    }
}

// Files that end early leave the missing texts empty and every answer AnswerNone. Lines may end
// with CR LF, with LF alone or with CR alone, and the last line may lack an ending.
void TestArchiveFormat::shortFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("sexLine");
    QTest::addColumn<int>("answer"); // of every item

    QTest::newRow("empty file") << QByteArray() << QString() << QString() << QString() << int(AnswerNone);
    QTest::newRow("name only, no line end") << QByteArray("Kiss") << "Kiss" << QString() << QString()
                                            << int(AnswerNone);
    QTest::newRow("seven lines") << QByteArray("Kiss\r\n\r\n\r\n\r\n\r\nt\xE1rgy\r\n0\r\n") << "Kiss" << "tárgy"
                                 << "0" << int(AnswerNone);
    QTest::newRow("lone LF line ends") << "Kiss\n\n\n\n\nt\n1\n" + line8Of('1') << "Kiss" << "t" << "1"
                                       << int(AnswerTrue);
    QTest::newRow("lone CR line ends") << "Kiss\r\r\r\r\rt\r1\r" + line8Of('0') << "Kiss" << "t" << "1"
                                       << int(AnswerFalse);
    QTest::newRow("empty line 7") << "Kiss\r\n\r\n\r\n\r\n\r\nt\r\n\r\n" + line8Of('1') + "\r\n" << "Kiss" << "t"
                                  << QString() << int(AnswerTrue);
}

void TestArchiveFormat::shortFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, topic);
    QFETCH(QString, sexLine);
    QFETCH(int, answer);

    const ArchiveContent content = parseArchive(bytes);
    QCOMPARE(content.personal.name, name);
    QCOMPARE(content.personal.birthDate, QString());
    QCOMPARE(content.personal.topic, topic);
    QCOMPARE(content.storedSexLine, sexLine);
    for (const std::uint8_t value : content.answers)
        QCOMPARE(int(value), answer);
}

// In these rows the result is Female exactly when the first character is '0'. Every other line,
// the empty one included, leaves Male.
void TestArchiveFormat::sexLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("male");
    QTest::addColumn<bool>("female");

    // Read after the reset, which selects "férfi".
    QTest::newRow("1") << "1" << true << false;
    QTest::newRow("0") << "0" << false << true;
    QTest::newRow("2 keeps férfi") << "2" << true << false;
    QTest::newRow("empty keeps férfi") << QString() << true << false;
    QTest::newRow("first character counts") << "01" << false << true;
    QTest::newRow("letter keeps férfi") << "n" << true << false;
    QTest::newRow("10 keeps férfi") << "10" << true << false;
    QTest::newRow("1 and a blank") << "1 " << true << false;
}

void TestArchiveFormat::sexLine()
{
    QFETCH(QString, line);
    QFETCH(bool, male);
    QFETCH(bool, female);

    // sexFromLine gives the same result for a single line as parsing a whole file does, which the
    // last check below confirms.
    const Sex read = sexFromLine(line);
    QCOMPARE(read == Sex::Male, male);
    QCOMPARE(read == Sex::Female, female);
    // Written back: a "2" read in comes out as "1".
    QCOMPARE(::sexLine(read), male ? QStringLiteral("1") : QStringLiteral("0"));
    // Neither writes "2", yet reading "2" gives Male, so Neither never comes back from a file.
    QCOMPARE(::sexLine(Sex::Neither), QStringLiteral("2"));
    // A whole file reads the same.
    QCOMPARE(parseArchive("\r\n\r\n\r\n\r\n\r\n\r\n" + line.toLatin1() + "\r\n").personal.sex, read);
}

// The code is the file name up to its first dot. Dots in folder names do not count, a name without
// a dot is kept whole, and a name that starts with a dot gives an empty code.
void TestArchiveFormat::code_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("code");

    QTest::newRow("proposed name") << "/x/ormix/archivum/KOVACS.orx" << "KOVACS";
    QTest::newRow("two dots") << "/x/archivum/Kiss.Anna.or3" << "Kiss";
    QTest::newRow("no dot") << "/x/archivum/KOVACS" << "KOVACS";
    QTest::newRow("dot in the folder") << "/x/arch.ivum/NAGY.or1" << "NAGY";
    QTest::newRow("all extension") << "/x/archivum/.orx" << QString();
    QTest::newRow("relative") << "SZABO.or9" << "SZABO";
}

void TestArchiveFormat::code()
{
    QFETCH(QString, path);
    QFETCH(QString, code);
    QCOMPARE(archiveCode(path), code);
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestArchiveFormat)
#include "test_archive_format.moc"
