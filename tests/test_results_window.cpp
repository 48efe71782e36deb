// The results window's activation by score source, its labels, fields and
// archive listing.
#include "pages/circle_diagram.h"
#include "results/results_window.h"
#include "scoring/manual_entry_dialog.h"
#include "drive_widgets.h"
#include "test_program.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Missing labels come back as "<no Name>" rather than a null dereference, so a renamed control
// fails the comparison with readable text instead of crashing the test.
QString labelText(const TestProgram& tp, const QString& name)
{
    const QLabel* label = tp.program->results->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Answers the Own items of segment A true (A = 8, the rest 0) and every
// Guest item of segments H and I true (H = I = 8).
void answerSomeItems(ExamRecord& record)
{
    for (int n = 1; n <= ItemCount; ++n) {
        ItemRecord& own = record.item(ExamSlot::Own, n);
        own.answer = own.segment == 'a' ? AnswerTrue : AnswerFalse;
        ItemRecord& guest = record.item(ExamSlot::Guest, n);
        guest.answer = guest.segment == 'h' || guest.segment == 'i' ? AnswerTrue : AnswerNone;
    }
}

} // namespace

class TestResultsWindow : public QObject {
    Q_OBJECT
private slots:
    void labelsBeforeScoring();
    void layout_data();
    void layout();
    void activationByScoreSource_data();
    void activationByScoreSource();
    void nonIntegerFieldStopsActivation();
    void showsTheArchiveFiles();
    void paintRoutineKeepsThePinPosition();
    void octantButtons();
};

// Captions are compared exactly, so the trailing spaces matter: before scoring, N carries two
// spaces where A and O carry one.
void TestResultsWindow::labelsBeforeScoring()
{
    TestProgram tp;
    QCOMPARE(tp.program->results->windowTitle(), QStringLiteral("Ormix eredmények"));
    QCOMPARE(labelText(tp, "Label_subj_a"), QStringLiteral("A: "));
    QCOMPARE(labelText(tp, "Label_subj_n"), QStringLiteral("N:  "));
    QCOMPARE(labelText(tp, "Label_id_o"), QStringLiteral("O: "));
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.="));
    QCOMPARE(labelText(tp, "Label4"), QStringLiteral("L - II.="));
    // The window's rescoring writes every label of both slots.
    recordOf(*tp.program).scoreSource = ScoreSourceAuto;
    // The source is set to automatic first so that the rescoring counts the answers. A = 8 then
    // gives the Own D 63 and L 48, and H = I = 8 gives the Guest D 33 and L 48.
    answerSomeItems(recordOf(*tp.program));
    tp.program->rescore();
    QCOMPARE(labelText(tp, "Label_subj_a"), QStringLiteral("A: 8"));
    QCOMPARE(labelText(tp, "Label_subj_n"), QStringLiteral("N: 0"));
    QCOMPARE(labelText(tp, "Label_id_h"), QStringLiteral("H: 8"));
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.= 63"));
    QCOMPARE(labelText(tp, "Label2"), QStringLiteral("L - I.= 48"));
    QCOMPARE(labelText(tp, "Label3"), QStringLiteral("D - II.= 33"));
    QCOMPARE(labelText(tp, "Label4"), QStringLiteral("L - II.= 48"));
}

void TestResultsWindow::layout_data()
{
    // A row whose caption is null skips the text check. A zero width or height skips that size
    // check, while the position is always compared.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // null: not checked
    QTest::addColumn<QRect>("geometry");  // width or height 0: not checked
    const char* const letters = "apbcdefghijklmno";
    // Each array holds one top per segment, indexed by the same s as letters. Own labels stand at
    // x 12 and Guest labels at x 400.
    const int ownTops[] = { 16, 32, 56, 72, 96, 112, 144, 160, 213, 229, 253, 269, 297, 313, 345, 361 };
    const int guestTops[] = { 20, 36, 60, 76, 100, 116, 140, 156, 221, 237, 261, 277, 305, 321, 349, 365 };
    for (int s = 0; s < SegmentCount; ++s) {
        const QString own = QStringLiteral("Label_subj_") + QLatin1Char(letters[s]);
        const QString guest = QStringLiteral("Label_id_") + QLatin1Char(letters[s]);
        QTest::newRow(qPrintable(own)) << own << QString() << QRect(12, ownTops[s], 0, 0);
        QTest::newRow(qPrintable(guest)) << guest << QString() << QRect(400, guestTops[s], 0, 0);
    }
    // A nullptr caption becomes a null QString and is not checked. An empty "" caption is checked,
    // so those buttons must have empty text.
    const struct {
        const char* name;
        const char* caption;
        QRect geometry;
    } controls[] = {
        { "Button1", "AP", { 254, 16, 33, 25 } },         { "Button11", "AP", { 652, 20, 33, 25 } },
        { "Button8", "BC", { 106, 36, 33, 25 } },         { "Button10", "BC", { 508, 40, 33, 25 } },
        { "Button7", "DE", { 40, 128, 33, 25 } },         { "Button9", "DE", { 440, 132, 33, 25 } },
        { "Button6", "FG", { 62, 256, 33, 25 } },         { "Button16", "FG", { 452, 260, 33, 25 } },
        { "Button5", "IH", { 158, 336, 33, 25 } },        { "Button15", "IH", { 552, 336, 33, 25 } },
        { "Button4", "JK", { 294, 304, 33, 25 } },        { "Button14", "JK", { 692, 304, 33, 25 } },
        { "Button3", "LM", { 356, 216, 33, 25 } },        { "Button13", "LM", { 752, 216, 33, 25 } },
        { "Button2", "NO", { 324, 80, 33, 25 } },         { "Button12", "NO", { 732, 88, 33, 25 } },
        { "Button18", "Saját", { 20, 388, 89, 33 } },     { "Button17", "Vendég", { 424, 388, 109, 21 } },
        { "BitBtn1", "Saját többi", { 424, 408, 109, 21 } },
        { "Label5", "Vsz. neve:", { 152, 397, 0, 0 } },   { "Edit1", nullptr, { 224, 393, 145, 0 } },
        { "Label6", "Vsz. neve:", { 543, 401, 0, 0 } },   { "Edit2", nullptr, { 616, 397, 161, 0 } },
        { "Label7", "fájlnév:", { 20, 433, 0, 0 } },      { "Edit3", nullptr, { 72, 428, 297, 0 } },
        { "Label8", "fájlnév:", { 421, 437, 0, 0 } },     { "Edit4", nullptr, { 476, 432, 301, 0 } },
        { "Label9", "a vizsg. tárgya:", { 24, 465, 0, 0 } }, { "Edit5", nullptr, { 132, 457, 237, 0 } },
        { "Label10", "a vizsg. tárgya:", { 424, 469, 0, 0 } }, { "Edit6", nullptr, { 532, 461, 245, 0 } },
        { "Label1", "D - I.=", { 64, 501, 0, 0 } },       { "Label2", "L - I.=", { 136, 501, 0, 0 } },
        { "Label3", "D - II.=", { 443, 497, 0, 0 } },     { "Label4", "L - II.=", { 553, 497, 0, 0 } },
        { "BitBtn3", "", { 451, 33, 25, 23 } },           { "BitBtn4", "", { 451, 55, 25, 23 } },
        { "ListBox1", nullptr, { 374, 243, 159, 166 } },  { "BitBtn2", "", { 512, 243, 21, 21 } },
    };
    // The captions are decoded as UTF-8 because several hold accented letters such as "Saját".
    for (const auto& c : controls)
        QTest::newRow(c.name) << QString::fromLatin1(c.name) << (c.caption ? QString::fromUtf8(c.caption) : QString())
                              << c.geometry;
}

void TestResultsWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    TestProgram tp;
    const QWidget* client = tp.program->results->clientArea();
    // The widget must sit directly under the client area, not merely somewhere inside the window,
    // since its parent is compared as well.
    const QWidget* widget = client->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), client);
    QCOMPARE(widget->pos(), geometry.topLeft());
    if (geometry.width() > 0)
        QCOMPARE(widget->width(), geometry.width());
    if (geometry.height() > 0)
        QCOMPARE(widget->height(), geometry.height());
    if (!caption.isNull()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* button = qobject_cast<const QPushButton*>(widget);
        // A captioned widget is read as a QLabel when it is one, and otherwise as a QPushButton.
        QCOMPARE(label ? label->text() : button->text(), caption);
    }
    // Segment labels: bold, Own red, Guest blue.
    if (name.startsWith(QLatin1String("Label_"))) {
        QVERIFY(widget->font().bold());
        // The colour is taken from the palette's WindowText role, so a colour set only through a
        // style sheet would not pass.
        const QColor colour = name.startsWith(QLatin1String("Label_subj_")) ? QColor(255, 0, 0) : QColor(0, 0, 255);
        QCOMPARE(widget->palette().color(QPalette::WindowText), colour);
    }
}

void TestResultsWindow::activationByScoreSource_data()
{
    // Manual fields 0 and 7 hold 16, giving AP = NO = 16, dominance 87 and love 60. Under a manual
    // source the answers are not counted, so label A keeps its bare caption and the Guest indices
    // stay empty.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("ownA");      // the Own segment label A
    QTest::addColumn<QString>("ownIndices"); // Label1 and Label2
    QTest::addColumn<QString>("guestIndices");
    QTest::addColumn<int>("ownAP");
    // Own answers give A = 8 (dominance 63); the manual fields hold AP = 16
    // and NO = 16 (dominance 87, love 60). Guest answers give H = I = 8.
    QTest::newRow("auto: answers only") << ScoreSourceAuto << "A: 8" << "D - I.= 63 L - I.= 48"
                                        << "D - II.= 33 L - II.= 48" << 8;
    QTest::newRow("kez: fields only, nothing else rescored")
        << ScoreSourceManual << "A: " << "D - I.= 87 L - I.= 60" << "D - II.= L - II.=" << 16;
    // With an empty source the answers are scored first and the fields then overwrite the Own
    // octants. The Own indices therefore come from the fields, while the Guest ones come from the
    // answers.
    QTest::newRow("empty: answers first, then the fields")
        << QString() << "A: 8" << "D - I.= 87 L - I.= 60" << "D - II.= 33 L - II.= 48" << 16;
}

void TestResultsWindow::activationByScoreSource()
{
    QFETCH(QString, source);
    QFETCH(QString, ownA);
    QFETCH(QString, ownIndices);
    QFETCH(QString, guestIndices);
    QFETCH(int, ownAP);
    TestProgram tp;
    tp.unlock();
    ExamRecord& record = recordOf(*tp.program);
    record.scoreSource = source;
    record.personal.name = QStringLiteral("Kovács Éva");
    record.personal.topic = QStringLiteral("Párkapcsolat");
    answerSomeItems(record);
    // Field 0 feeds octantScores[0], the AP value compared at the end.
    tp.program->manualEntry->field(0)->setText(QStringLiteral("16"));
    tp.program->manualEntry->field(7)->setText(QStringLiteral("16"));

    // "Eredmények" shows the window modally; becoming active runs the steps.
    bool wasActivated = false;
    // The script runs while the window is shown modally and records whether Label1 already carries
    // a number. This proves the scoring ran when the window became active, not after it closed.
    tp.platform.modalScripts.append([&](QDialog&) { wasActivated = !labelText(tp, "Label1").endsWith('='); });
    tp.program->mainWindow->onResults();
    QVERIFY(tp.platform.errors.isEmpty());
    // Only one modal window, "Form3", may be shown during the command.
    QCOMPARE(tp.platform.modalShown, QStringList { "Form3" });
    QVERIFY(wasActivated);

    QCOMPARE(labelText(tp, "Label_subj_a"), ownA);
    QCOMPARE(labelText(tp, "Label1") + ' ' + labelText(tp, "Label2"), ownIndices);
    QCOMPARE(labelText(tp, "Label3") + ' ' + labelText(tp, "Label4"), guestIndices);
    QCOMPARE(record.scoresOf(ExamSlot::Own).octantScores[0], ownAP);
    QCOMPARE(tp.program->results->ownNameField()->text(), QStringLiteral("Kovács Éva"));
    QCOMPARE(tp.program->results->ownTopicField()->text(), QStringLiteral("Párkapcsolat"));
    // Activation leaves the score source as it was, so an empty source is not replaced by the one
    // it used.
    QCOMPARE(record.scoreSource, source);
}

void TestResultsWindow::nonIntegerFieldStopsActivation()
{
    TestProgram tp;
    ExamRecord& record = recordOf(*tp.program);
    record.personal.name = QStringLiteral("Kovács Éva");
    ManualEntryDialog& kezi = *tp.program->manualEntry;
    // Fields map to octants by index: field 0 to octantScores[0] and field 2 to octantScores[2].
    // Field 1 holds the bad value between them.
    kezi.field(0)->setText(QStringLiteral("12"));
    kezi.field(1)->setText(QStringLiteral("1x"));
    kezi.field(2)->setText(QStringLiteral("9"));
    QCoreApplication::processEvents();
    // The errors list is cleared only after pending events are processed, so the comparison sees
    // just the activation's messages.
    tp.platform.errors.clear();
    record.scoreSource = ScoreSourceManual;

    activate(*tp.program->results);
    // The message quotes the offending text, here "1x", and activation stops at the first field
    // that fails to parse.
    QCOMPARE(tp.platform.errors, QStringList { "'1x' is not a valid integer value." });
    // The field before the bad one is stored, the later ones and the indices are not.
    const SlotScores& own = record.scoresOf(ExamSlot::Own);
    QCOMPARE(own.octantScores[0], 12);
    QCOMPARE(own.octantScores[2], 0);
    QCOMPARE(own.dominance, 0);
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.="));
    // The later steps did not run.
    QCOMPARE(tp.program->results->ownNameField()->text(), QString());

    // Once the field is corrected, the next activation adds no further error, stores field 2 as 9
    // and goes on to fill the name field.
    kezi.field(1)->setText(QStringLiteral("0"));
    QCoreApplication::processEvents();
    activate(*tp.program->results);
    QCOMPARE(tp.platform.errors.size(), 1);
    QCOMPARE(own.octantScores[2], 9);
    QCOMPARE(tp.program->results->ownNameField()->text(), QStringLiteral("Kovács Éva"));
}

void TestResultsWindow::showsTheArchiveFiles()
{
    TestProgram tp;
    // Of these five names only the .or1, .ORX and .orx files are listed, so the upper-case
    // extension counts while .or10 and .txt do not.
    for (const char* name : { "kiss.or1", "ABA.ORX", "kiss.orx", "notes.txt", "kiss.or10" })
        writeTestFile(tp.paths.archiveFile(QLatin1String(name)), "x");
    const ResultsWindow& form = *tp.program->results;
    activate(*tp.program->results);
    // The listing comes back in a fixed order, with ABA.ORX ahead of the lower-case names.
    QCOMPARE(form.archiveListing(), (QStringList { "ABA.ORX", "kiss.or1", "kiss.orx" }));
    // Saved meanwhile: the next activation lists it.
    writeTestFile(tp.paths.archiveFile(QStringLiteral("bor.or2")), "x");
    activate(*tp.program->results);
    QCOMPARE(form.archiveListing().size(), 4);
    QCOMPARE(form.archiveListing().at(1), QStringLiteral("bor.or2"));
    // Renamed and removed in the same second: the next activation shows both.
    QVERIFY(QFile::rename(tp.paths.archiveFile(QStringLiteral("kiss.orx")), tp.paths.archiveFile(QStringLiteral("kiss.or3"))));
    QVERIFY(QFile::remove(tp.paths.archiveFile(QStringLiteral("ABA.ORX"))));
    activate(*tp.program->results);
    QCOMPARE(form.archiveListing(), (QStringList { "bor.or2", "kiss.or1", "kiss.or3" }));
}

void TestResultsWindow::paintRoutineKeepsThePinPosition()
{
    TestProgram tp;
    // Before any painting the stored pin stands at the origin.
    QCOMPARE(tp.program->results->guestPinPosition(), QPoint(0, 0));
    SlotScores& guest = recordOf(*tp.program).scoresOf(ExamSlot::Guest);
    guest.love = 5;
    guest.dominance = 101;
    // Painting stores the pin from the current Guest scores: love 5 and dominance 101 give (58,
    // 19).
    tp.program->results->paintDiagrams();
    QCOMPARE(tp.program->results->guestPinPosition(), QPoint(58, 19));
    guest.love = 48;
    guest.dominance = 53;
    // The refresh handler also moves the pin. Love 48 and dominance 53 give (196, 172), which is
    // (200, 176) less 4 in each coordinate and matches the free guestPinPosition function.
    tp.program->results->onRefreshScreen();
    QCOMPARE(tp.program->results->guestPinPosition(), guestPinPosition(48, 53));
    QCOMPARE(tp.program->results->guestPinPosition(), QPoint(200 - 4, 176 - 4));
}

void TestResultsWindow::octantButtons()
{
    TestProgram tp;
    const ResultsWindow& form = *tp.program->results;
    // The bottom octant's buttons, Own and Guest, name and hint it as IH.
    for (const char* name : { "Button5", "Button15" }) {
        const auto* button = form.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("IH"));
        QCOMPARE(button->toolTip(), QStringLiteral("Önmagát háttérbe szorító, mazochisztikus személyiség"));
        QCOMPARE(button->size(), QSize(33, 25));
    }
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Button5"))->pos(), QPoint(158, 336));
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Button12"))->toolTip(),
             QStringLiteral("Felelősségteljes, hypernormális személyiség"));
    // The comparison controls stand parked, the lists hidden.
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("Shape1"))->geometry(), QRect(481, 40, 8, 8));
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("Shape2"))->geometry(), QRect(481, 62, 8, 8));
    // ListBox1 and BitBtn2 are hidden even though the layout rows give them positions and sizes,
    // so hiding does not move them.
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("ListBox1"))->isHidden());
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("BitBtn2"))->isHidden());
}

ORMIX_TEST_MAIN(TestResultsWindow)
#include "test_results_window.moc"
