// The octant buttons' interpretation texts and answer listings.
#include "common/errors.h"
#include "results/interpretation_window.h"
#include "results/results_window.h"
#include "test_program.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Looks the button up by object name among the results window's children; findChild gives null
// when no child has that name.
QPushButton* button(const TestProgram& tp, const char* name)
{
    return tp.program->results->findChild<QPushButton*>(QLatin1String(name));
}

// Gives every item of both slots a text of its own, "Tétel n" (Own) and
// "Vendég n" (Guest), so that the listing shows which item a line is.
void nameItems(ExamRecord& record)
{
    // Items are numbered from 1 to ItemCount, the same numbering record.item takes.
    for (int n = 1; n <= ItemCount; ++n) {
        record.item(ExamSlot::Own, n).text = QStringLiteral("Tétel %1").arg(n);
        record.item(ExamSlot::Guest, n).text = QStringLiteral("Vendég %1").arg(n);
    }
}

// The items of segments I and H, in questionnaire order.
const QList<QPair<int, char>> IhItems = {
    { 9, 'i' },   { 17, 'i' },  { 22, 'i' },  { 30, 'i' },  { 31, 'h' },  { 33, 'i' },  { 47, 'i' },  { 59, 'i' },
    { 62, 'h' },  { 66, 'i' },  { 74, 'h' },  { 97, 'h' },  { 106, 'h' }, { 112, 'h' }, { 114, 'h' }, { 121, 'h' },
};

} // namespace

class TestInterpretationTexts : public QObject {
    Q_OBJECT
private slots:
    void leftButtonOpensTheOctantText_data();
    void leftButtonOpensTheOctantText();
    void missingTextReportsCannotOpen();
    void reloadsOnActivationAndHidesOnDeactivation();
    void otherButtonListsOwnAnswers();
    void guestListingWithoutAnswers();
    void listingWithoutTextsFolder();
};

// Each row pairs a button's object name with the text file it should load and the caption
// expected; Own and Guest buttons of one octant share a file, as the two IH rows show.
void TestInterpretationTexts::leftButtonOpensTheOctantText_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Own IH") << "Button5" << "ih.txt" << "Értelmezés: IH-55";
    QTest::newRow("Guest IH") << "Button15" << "ih.txt" << "Értelmezés: IH-55";
    QTest::newRow("Own AP") << "Button1" << "ap.txt" << "Értelmezés: AP-11";
    QTest::newRow("Guest NO") << "Button12" << "no.txt" << "Értelmezés: NO-88";
    QTest::newRow("Guest FG") << "Button16" << "fg.txt" << "Értelmezés: FG-44";
}

void TestInterpretationTexts::leftButtonOpensTheOctantText()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, file);
    QFETCH(QString, caption);
    TestProgram tp;
    // A small text of our own, Windows-1250 with CR LF.
    writeTestFile(tp.paths.textFile(file), "Els\xf5 sor: " + file.toLatin1() + "\r\nM\xe1sodik sor\r\n");
    InterpretationWindow& irod = *tp.program->interpretation;
    QVERIFY(!irod.isVisible());
    QCOMPARE(irod.windowTitle(), QStringLiteral("Értelmezés"));

    // A left click loads the file and shows the window; the expected text shows CR LF turned into
    // single line breaks and the final line end dropped.
    QTest::mouseClick(button(tp, qPrintable(buttonName)), Qt::LeftButton);
    QVERIFY(tp.platform.errors.isEmpty());
    QCOMPARE(irod.windowTitle(), caption);
    QCOMPARE(irod.currentTextPath(), tp.paths.textFile(file));
    QCOMPARE(irod.textArea()->toPlainText(), QStringLiteral("Első sor: %1\nMásodik sor").arg(file));
    QVERIFY(irod.isVisible());
    QVERIFY(irod.textArea()->isReadOnly());
}

void TestInterpretationTexts::missingTextReportsCannotOpen()
{
    TestProgram tp;
    // Removing the file first leaves the press nothing to open.
    QFile::remove(tp.paths.textFile(QStringLiteral("jk.txt")));
    InterpretationWindow& irod = *tp.program->interpretation;
    // A press alone, without a release, is enough to start loading.
    QTest::mousePress(button(tp, "Button4"), Qt::LeftButton);
    // The error names the file in the native form that nativePath gives.
    QCOMPARE(tp.platform.errors,
             QStringList { QStringLiteral("Cannot open file %1.").arg(nativePath(tp.paths.textFile("jk.txt"))) });
    // The caption and the path have changed already; the window is not shown.
    QCOMPARE(irod.windowTitle(), QStringLiteral("Értelmezés: JK-66"));
    QCOMPARE(irod.currentTextPath(), tp.paths.textFile(QStringLiteral("jk.txt")));
    QVERIFY(!irod.isVisible());
}

void TestInterpretationTexts::reloadsOnActivationAndHidesOnDeactivation()
{
    TestProgram tp;
    const QString path = tp.paths.textFile(QStringLiteral("de.txt"));
    // The window first shows this one-line text, so a later change can be seen.
    writeTestFile(path, "r\xe9gi\r\n");
    InterpretationWindow& irod = *tp.program->interpretation;
    QTest::mouseClick(button(tp, "Button9"), Qt::LeftButton);
    QCOMPARE(irod.textArea()->toPlainText(), QStringLiteral("régi"));

    // Another window gets the focus: the text window goes.
    QEvent deactivate(QEvent::WindowDeactivate);
    // The event is sent straight to the window, with no other window actually taking focus, and
    // that alone hides it.
    QCoreApplication::sendEvent(&irod, &deactivate);
    QVERIFY(!irod.isVisible());

    // The file changes while the window is hidden, and the WindowActivate event must read it again
    // for the new text to appear.
    writeTestFile(path, "\xfaj\r\n");
    irod.show();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&irod, &activate);
    QCOMPARE(irod.textArea()->toPlainText(), QStringLiteral("új"));
    QVERIFY(tp.platform.errors.isEmpty());
}

// A right press writes the octant's items with their Own answers to provi.txt in the texts folder
// and opens that file in the same window.
void TestInterpretationTexts::otherButtonListsOwnAnswers()
{
    TestProgram tp;
    ExamRecord& record = recordOf(*tp.program);
    nameItems(record);
    record.item(ExamSlot::Own, 9).answer = AnswerTrue;
    record.item(ExamSlot::Own, 17).answer = AnswerFalse;
    record.item(ExamSlot::Own, 31).answer = AnswerTrue;
    record.item(ExamSlot::Own, 62).answer = 7; // from a hand-edited archive
    // The remaining IH items are set to none, so the expected listing does not rest on what the
    // record held before.
    for (int n : { 22, 30, 33, 47, 59, 66, 74, 97, 106, 112, 114, 121 })
        record.item(ExamSlot::Own, n).answer = AnswerNone;
    // Guest answers must not show in the Own listing.
    record.item(ExamSlot::Guest, 22).answer = AnswerTrue;

    QTest::mousePress(button(tp, "Button5"), Qt::RightButton);
    QVERIFY(tp.platform.errors.isEmpty());
    QByteArray expected;
    // Each line is the segment letter, a colon, the answer word padded to six characters, then the
    // item text and CR LF; item 9 gives "i: igen  Tétel 9", and answer 7, which has no word, is
    // written as its number.
    for (auto [n, letter] : IhItems) {
        const char* answer = n == 9 || n == 31 ? ": igen  "
            : n == 17                          ? ": nem   "
            : n == 62                          ? ": 7     "
                                               : ": semmi ";
        expected += letter + QByteArray(answer) + "T\xe9tel " + QByteArray::number(n) + "\r\n";
    }
    const QString provi = tp.paths.textFile(QStringLiteral("provi.txt"));
    // The file is compared as raw bytes, so its encoding and CR LF ends are checked as well.
    QCOMPARE(readTestFile(provi), expected);
    InterpretationWindow& irod = *tp.program->interpretation;
    QCOMPARE(irod.windowTitle(), QStringLiteral("Saját vizsgálat. Kérdéscsoport: i,h"));
    QCOMPARE(irod.currentTextPath(), provi);
    QVERIFY(irod.isVisible());
    // In the window the same first line appears decoded and without its CR LF.
    QCOMPARE(irod.textArea()->toPlainText().split('\n').first(), QStringLiteral("i: igen  Tétel 9"));

    // The AP caption in full; the file holds only the last listing.
    QTest::mousePress(button(tp, "Button1"), Qt::RightButton);
    QCOMPARE(irod.windowTitle(), QStringLiteral("Saját vizsgálat. Kérdéscsoport: a,p"));
    // Item 6 leads the AP listing and has no answer set; sixteen CR LF pairs mean one line for
    // each AP item and nothing else.
    QVERIFY(readTestFile(provi).startsWith("a: semmi T\xe9tel 6\r\n"));
    QCOMPARE(readTestFile(provi).count("\r\n"), 16);
}

void TestInterpretationTexts::guestListingWithoutAnswers()
{
    TestProgram tp;
    nameItems(recordOf(*tp.program));
    // No Guest file loaded: every Guest answer is none.
    QTest::mousePress(button(tp, "Button15"), Qt::MiddleButton);
    QByteArray expected;
    for (auto [n, letter] : IhItems)
        expected += letter + QByteArray(": semmi Vend\xe9g ") + QByteArray::number(n) + "\r\n";
    QCOMPARE(readTestFile(tp.paths.textFile(QStringLiteral("provi.txt"))), expected);
    QCOMPARE(tp.program->interpretation->windowTitle(), QStringLiteral("Vendég vizsgálat. Kérdéscsoport: i,h"));
}

void TestInterpretationTexts::listingWithoutTextsFolder()
{
    TestProgram tp;
    // With the texts folder gone, provi.txt cannot be created.
    QVERIFY(QDir(tp.paths.textsDir()).removeRecursively());
    QTest::mousePress(button(tp, "Button14"), Qt::RightButton);
    // The input/output error of a file that cannot be created.
    QCOMPARE(tp.platform.errors, QStringList { "Path not found." });
    // Unlike the missing-text case, where caption and path change before the failure, a failed
    // listing leaves the plain caption, no path and a hidden window.
    InterpretationWindow& irod = *tp.program->interpretation;
    QCOMPARE(irod.windowTitle(), QStringLiteral("Értelmezés"));
    QVERIFY(irod.currentTextPath().isEmpty());
    QVERIFY(!irod.isVisible());
}

ORMIX_TEST_MAIN(TestInterpretationTexts)
#include "test_interpretation_texts.moc"
