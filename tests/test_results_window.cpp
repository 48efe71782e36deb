// The results window's activation by score source, its labels, fields and
// archive listing.
#include "results/circle_diagram.h"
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

QString labelText(const TestProgram& tp, const QString& name)
{
    const QLabel* label = tp.program->form3->findChild<QLabel*>(name);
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
    void activationByScoreSource_data();
    void activationByScoreSource();
    void nonIntegerFieldStopsActivation();
    void showsTheArchiveFiles();
    void paintRoutineKeepsThePinPosition();
    void octantButtons();
};

void TestResultsWindow::labelsBeforeScoring()
{
    TestProgram tp;
    QCOMPARE(tp.program->form3->windowTitle(), QStringLiteral("Ormix eredmények"));
    QCOMPARE(labelText(tp, "Label_subj_a"), QStringLiteral("A: "));
    QCOMPARE(labelText(tp, "Label_subj_n"), QStringLiteral("N:  "));
    QCOMPARE(labelText(tp, "Label_id_o"), QStringLiteral("O: "));
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.="));
    QCOMPARE(labelText(tp, "Label4"), QStringLiteral("L - II.="));
    // The window's rescoring writes every label of both slots.
    tp.program->record.scoreSource = ScoreSourceAuto;
    answerSomeItems(tp.program->record);
    tp.program->rescore();
    QCOMPARE(labelText(tp, "Label_subj_a"), QStringLiteral("A: 8"));
    QCOMPARE(labelText(tp, "Label_subj_n"), QStringLiteral("N: 0"));
    QCOMPARE(labelText(tp, "Label_id_h"), QStringLiteral("H: 8"));
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.= 63"));
    QCOMPARE(labelText(tp, "Label2"), QStringLiteral("L - I.= 48"));
    QCOMPARE(labelText(tp, "Label3"), QStringLiteral("D - II.= 33"));
    QCOMPARE(labelText(tp, "Label4"), QStringLiteral("L - II.= 48"));
}

void TestResultsWindow::activationByScoreSource_data()
{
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
    ExamRecord& record = tp.program->record;
    record.scoreSource = source;
    record.subjectName = QStringLiteral("Kovács Éva");
    record.examTopic = QStringLiteral("Párkapcsolat");
    answerSomeItems(record);
    tp.program->keziBe->field(0)->setText(QStringLiteral("16"));
    tp.program->keziBe->field(7)->setText(QStringLiteral("16"));

    // "Eredmények" shows the window modally; becoming active runs the steps.
    bool wasActivated = false;
    tp.platform.modalScripts.append([&](QDialog&) { wasActivated = !labelText(tp, "Label1").endsWith('='); });
    tp.program->form4->EredmenyekClick();
    QVERIFY(tp.platform.errors.isEmpty());
    QCOMPARE(tp.platform.modalShown, QStringList { "Form3" });
    QVERIFY(wasActivated);

    QCOMPARE(labelText(tp, "Label_subj_a"), ownA);
    QCOMPARE(labelText(tp, "Label1") + ' ' + labelText(tp, "Label2"), ownIndices);
    QCOMPARE(labelText(tp, "Label3") + ' ' + labelText(tp, "Label4"), guestIndices);
    QCOMPARE(record.scoresOf(ExamSlot::Own).octantScores[0], ownAP);
    QCOMPARE(tp.program->form3->ownNameField()->text(), QStringLiteral("Kovács Éva"));
    QCOMPARE(tp.program->form3->ownTopicField()->text(), QStringLiteral("Párkapcsolat"));
    QCOMPARE(record.scoreSource, source);
}

void TestResultsWindow::nonIntegerFieldStopsActivation()
{
    TestProgram tp;
    ExamRecord& record = tp.program->record;
    record.subjectName = QStringLiteral("Kovács Éva");
    TKezi_be& kezi = *tp.program->keziBe;
    kezi.field(0)->setText(QStringLiteral("12"));
    kezi.field(1)->setText(QStringLiteral("1x"));
    kezi.field(2)->setText(QStringLiteral("9"));
    QCoreApplication::processEvents();
    tp.platform.errors.clear();
    record.scoreSource = ScoreSourceManual;

    activate(*tp.program->form3);
    QCOMPARE(tp.platform.errors, QStringList { "'1x' is not a valid integer value." });
    // The field before the bad one is stored, the later ones and the indices are not.
    const SlotScores& own = record.scoresOf(ExamSlot::Own);
    QCOMPARE(own.octantScores[0], 12);
    QCOMPARE(own.octantScores[2], 0);
    QCOMPARE(own.dominance, 0);
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.="));
    // The later steps did not run.
    QCOMPARE(tp.program->form3->ownNameField()->text(), QString());

    kezi.field(1)->setText(QStringLiteral("0"));
    QCoreApplication::processEvents();
    activate(*tp.program->form3);
    QCOMPARE(tp.platform.errors.size(), 1);
    QCOMPARE(own.octantScores[2], 9);
    QCOMPARE(tp.program->form3->ownNameField()->text(), QStringLiteral("Kovács Éva"));
}

void TestResultsWindow::showsTheArchiveFiles()
{
    TestProgram tp;
    for (const char* name : { "kiss.or1", "ABA.ORX", "kiss.orx", "notes.txt", "kiss.or10" })
        writeTestFile(tp.paths.archiveFile(QLatin1String(name)), "x");
    const auto* listing = tp.program->form3->findChild<QListWidget*>(QStringLiteral("FileListBox1"));
    QVERIFY(listing);
    activate(*tp.program->form3);
    QStringList names;
    for (int i = 0; i < listing->count(); ++i)
        names << listing->item(i)->text();
    QCOMPARE(names, (QStringList { "ABA.ORX", "kiss.or1", "kiss.orx" }));
    QVERIFY(!listing->isVisible());
    // Saved meanwhile: the next activation lists it.
    writeTestFile(tp.paths.archiveFile(QStringLiteral("bor.or2")), "x");
    activate(*tp.program->form3);
    QCOMPARE(listing->count(), 4);
    QCOMPARE(listing->item(1)->text(), QStringLiteral("bor.or2"));
}

void TestResultsWindow::paintRoutineKeepsThePinPosition()
{
    TestProgram tp;
    QCOMPARE(tp.program->form3->guestPinPosition(), QPoint(0, 0));
    SlotScores& guest = tp.program->record.scoresOf(ExamSlot::Guest);
    guest.love = 5;
    guest.dominance = 101;
    tp.program->form3->FormPaint();
    QCOMPARE(tp.program->form3->guestPinPosition(), QPoint(58, 19));
    guest.love = 48;
    guest.dominance = 53;
    tp.program->form3->KepernyotFrissitClick();
    QCOMPARE(tp.program->form3->guestPinPosition(), guestPinPosition(48, 53));
    QCOMPARE(tp.program->form3->guestPinPosition(), QPoint(200 - 4, 176 - 4));
}

void TestResultsWindow::octantButtons()
{
    TestProgram tp;
    const TForm3& form = *tp.program->form3;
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
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("ListBox1"))->isHidden());
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("BitBtn2"))->isHidden());
}

ORMIX_TEST_MAIN(TestResultsWindow)
#include "test_results_window.moc"
