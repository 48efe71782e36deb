// Manual score entry: the field limit, the computation, "Kész, számolj!"
// and "mégse", driven through the main window's command.
#include "results/results_window.h"
#include "scoring/manual_entry_dialog.h"
#include "test_program.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fills the dialog's fields and presses one of its buttons while it is shown.
std::function<void(QDialog&)> enter(const QStringList& texts, const char* button)
{
    // The closure keeps its own copies of the texts and the button's object name, because it runs
    // later, when the dialog is shown modally. It sets only as many fields as there are texts,
    // starting at field 0, so a one-text list changes field 0 alone.
    return [texts, button](QDialog& dialog) {
        // The cast assumes the shown modal dialog is the manual entry dialog; the script is queued
        // only right before that dialog is opened.
        auto& kezi = static_cast<ManualEntryDialog&>(dialog);
        for (int o = 0; o < texts.size(); ++o)
            kezi.field(o)->setText(texts.at(o));
        // Processing events before the click lets each field's change handling, such as the clamp
        // to 16 and the conversion reports, run first, so the button sees the final texts.
        QCoreApplication::processEvents();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        // The second pass lets the click's effects, such as hiding the dialog or showing the
        // results window, finish before the script returns.
        QCoreApplication::processEvents();
    };
}

QString labelText(const TestProgram& tp, const char* name)
{
    // The label is looked up by object name in the results window, so the checks read what the
    // window shows rather than the record.
    return tp.program->results->findChild<QLabel*>(QLatin1String(name))->text();
}

} // namespace

class TestManualEntry : public QObject {
    Q_OBJECT
private slots:
    void layoutAndTabOrder();
    void fieldsAboveSixteenBecomeSixteen_data();
    void fieldsAboveSixteenBecomeSixteen();
    void typingReportsIntermediateTexts();
    void doneComputesTheOwnIndices_data();
    void doneComputesTheOwnIndices();
    void doneWithANonIntegerChangesNothing();
    void cancelKeepsTheTypedTexts();
};

void TestManualEntry::layoutAndTabOrder()
{
    TestProgram tp;
    ManualEntryDialog& kezi = *tp.program->manualEntry;
    QCOMPARE(kezi.windowTitle(), QStringLiteral("Kézi adatbevitel"));
    // The size and the geometries below are exact pixel values, so any layout change in the dialog
    // fails this test.
    QCOMPARE(kezi.size(), QSize(259, 257));
    // Each octant's two letters one above the other, level with its field.
    const char* const captions[] = { "A: ", "P: ", "B: ", "C: ", "D: ", "E: ", "F: ", "G: ",
                                     "H: ", "I: ", "J: ", "K: ", "L: ", "M: ", "N:  ", "O: " };
    // Each top is shared by both columns: letters i and i+8 use letterTops[i % 8], so for example
    // "A: " and "H: " both sit at y 20, while "P: " sits below "A: " at y 35.
    const int letterTops[] = { 20, 35, 60, 75, 105, 120, 150, 165 };
    QStringList shown, expected;
    // Every label must also be bold and pure red, whatever its text.
    for (const QLabel* label : kezi.findChildren<QLabel*>()) {
        shown << QStringLiteral("%1@%2,%3").arg(label->text()).arg(label->x()).arg(label->y());
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    for (int i = 0; i < 16; ++i)
        expected << QStringLiteral("%1@%2,%3")
                        .arg(QString::fromLatin1(captions[i]))
                        .arg(i < 8 ? 20 : 164)
                        .arg(letterTops[i % 8]);
    // Sorting both lists makes the comparison independent of the order in which the dialog created
    // its child labels.
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);
    // Two columns of four fields, x 45 and x 185, one per octant in field order.
    const QRect fields[] = { { 45, 24, 51, 24 },  { 45, 64, 51, 24 },  { 45, 106, 51, 24 },  { 45, 152, 51, 24 },
                             { 185, 24, 51, 24 }, { 185, 64, 51, 24 }, { 185, 108, 51, 24 }, { 185, 152, 51, 24 } };
    for (int o = 0; o < OctantCount; ++o) {
        QCOMPARE(kezi.field(o)->geometry(), fields[o]);
        // A fresh dialog starts with "0" in every field.
        QCOMPARE(kezi.field(o)->text(), QStringLiteral("0"));
    }
    auto* done = kezi.findChild<QPushButton*>(QStringLiteral("KeszGomb"));
    auto* cancel = kezi.findChild<QPushButton*>(QStringLiteral("MegseGomb"));
    QCOMPARE(done->text(), QStringLiteral("Kész, számolj!"));
    QCOMPARE(done->geometry(), QRect(116, 208, 124, 33));
    QCOMPARE(cancel->text(), QStringLiteral("mégse"));
    QCOMPARE(cancel->geometry(), QRect(11, 208, 89, 33));
    // Tab order: the done button, Edit1 to Edit8, the cancel button, and round.
    const auto nextTabStop = [](QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        // Widgets that cannot take focus by Tab, such as the labels, are skipped, so only real tab
        // stops are compared.
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        return w;
    };
    QWidget* next = done;
    for (int o = 0; o < OctantCount; ++o) {
        next = nextTabStop(next);
        QCOMPARE(next, kezi.field(o));
    }
    // The chain closes: cancel leads back to done, so the order is a full cycle rather than ending
    // at cancel.
    QCOMPARE(nextTabStop(next), cancel);
    QCOMPARE(nextTabStop(cancel), done);
}

void TestManualEntry::fieldsAboveSixteenBecomeSixteen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("17") << "17" << "16";
    QTest::newRow("250") << "250" << "16";
    QTest::newRow("16 stays") << "16" << "16";
    // Only values above 16 are clamped; a negative value is kept as typed.
    QTest::newRow("no lower limit") << "-5" << "-5";
    QTest::newRow("0") << "0" << "0";
}

void TestManualEntry::fieldsAboveSixteenBecomeSixteen()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestProgram tp;
    for (int o = 0; o < OctantCount; ++o) {
        QLineEdit* field = tp.program->manualEntry->field(o);
        QCOMPARE(field->text(), QStringLiteral("0"));
        field->setText(typed);
        QCoreApplication::processEvents();
        // The clamp has already run when setText returns and events are processed, so the field
        // itself shows 16.
        QCOMPARE(field->text(), shown);
    }
    // Every text in this data set is a valid integer, so no conversion error may be reported.
    QVERIFY(tp.platform.errors.isEmpty());
}

void TestManualEntry::typingReportsIntermediateTexts()
{
    TestProgram tp;
    // Field 4 is the fifth field; any field would do, since each converts on every change.
    QLineEdit* field = tp.program->manualEntry->field(4);
    field->selectAll();
    // Backspace on the full selection empties the field, which is the first intermediate text
    // reported.
    QTest::keyClick(field, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    // An emptied field stays empty, with the conversion error.
    QCOMPARE(field->text(), QString());
    QCOMPARE(tp.platform.errors, QStringList { "'' is not a valid integer value." });
    QTest::keyClicks(field, QStringLiteral("-5"));
    QCoreApplication::processEvents();
    QCOMPARE(field->text(), QStringLiteral("-5"));
    // Typing "-5" passes through "-", which is reported; "-5" itself adds nothing, so the list
    // stays at two entries.
    QCOMPARE(tp.platform.errors,
             (QStringList { "'' is not a valid integer value.", "'-' is not a valid integer value." }));
    QTest::keyClicks(field, QStringLiteral("x"));
    QCoreApplication::processEvents();
    // The invalid text is left in the field, not reverted, and only reported.
    QCOMPARE(field->text(), QStringLiteral("-5x"));
    QCOMPARE(tp.platform.errors.last(), QStringLiteral("'-5x' is not a valid integer value."));
}

void TestManualEntry::doneComputesTheOwnIndices_data()
{
    QTest::addColumn<QStringList>("fields"); // AP BC DE FG HI JK LM NO
    QTest::addColumn<int>("dominance");
    QTest::addColumn<int>("love");
    // With every field 0 the indices are 53 and 48, the base that the other rows move from.
    QTest::newRow("all 0") << QStringList { "0", "0", "0", "0", "0", "0", "0", "0" } << 53 << 48;
    // AP at 16 moves dominance from 53 to 73 and leaves love at 48.
    QTest::newRow("AP 16") << QStringList { "16", "0", "0", "0", "0", "0", "0", "0" } << 73 << 48;
    QTest::newRow("NO 16: 11.2 rounds to 11") << QStringList { "0", "0", "0", "0", "0", "0", "0", "16" } << 67 << 60;
    QTest::newRow("HI FG JK 16: -38.4") << QStringList { "0", "0", "0", "16", "16", "16", "0", "0" } << 5 << 48;
    QTest::newRow("negative FG beyond answers")
        << QStringList { "16", "16", "0", "-20", "0", "0", "0", "16" } << 102 << 63;
    // AP at -5 lowers dominance from 53 to 47, so a negative field enters the formulas signed
    // rather than floored.
    QTest::newRow("-5 enters the formulas") << QStringList { "-5", "0", "0", "0", "0", "0", "0", "0" } << 47 << 48;
    QTest::newRow("LM -30: love below the table") << QStringList { "0", "0", "16", "0", "0", "0", "-30", "0" } << 53 << 4;
    // 17 gives the same 73 as 16 because the field is clamped before the computation reads it.
    QTest::newRow("17 is entered as 16") << QStringList { "17", "0", "0", "0", "0", "0", "0", "0" } << 73 << 48;
}

void TestManualEntry::doneComputesTheOwnIndices()
{
    QFETCH(QStringList, fields);
    QFETCH(int, dominance);
    QFETCH(int, love);
    TestProgram tp;
    tp.unlock();
    ExamRecord& record = recordOf(*tp.program);
    // The counts are filled with 3 and the guest dominance set to 77 as sentinels: the checks
    // below prove manual entry leaves them alone.
    record.scoresOf(ExamSlot::Own).segmentCounts.fill(3);
    record.scoresOf(ExamSlot::Guest).dominance = 77;
    // The queued script runs while onManualEntry shows the dialog modally, so onManualEntry
    // returns only after the button was pressed.
    tp.platform.modalScripts.append(enter(fields, "KeszGomb"));
    tp.program->mainWindow->onManualEntry();

    QVERIFY(tp.platform.errors.isEmpty());
    QCOMPARE(record.scoreSource, ScoreSourceManual);
    const SlotScores& own = record.scoresOf(ExamSlot::Own);
    for (int o = 0; o < OctantCount; ++o)
        QCOMPARE(own.octantScores[o], std::min(fields.at(o).toInt(), 16));
    QCOMPARE(own.dominance, dominance);
    QCOMPARE(own.love, love);
    // Counts, their labels and the Guest slot are not touched.
    QCOMPARE(own.segmentCounts[0], 3);
    QCOMPARE(labelText(tp, "Label_subj_a"), QStringLiteral("A: "));
    QCOMPARE(record.scoresOf(ExamSlot::Guest).dominance, 77);
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.= %1").arg(dominance));
    QCOMPARE(labelText(tp, "Label2"), QStringLiteral("L - I.= %1").arg(love));
    // The results window is open without modality.
    QCOMPARE(tp.platform.modalShown, QStringList { "Kezi_be" });
    QVERIFY(!tp.program->manualEntry->isVisible());
    QVERIFY(tp.program->results->isVisible());
    QVERIFY(!tp.program->results->isModal());

    // "Eredmények" brings it to the front instead of showing it modally again.
    tp.program->mainWindow->onResults();
    // The list is unchanged: onResults on an already open results window does not open a second
    // modal session.
    QCOMPARE(tp.platform.modalShown, QStringList { "Kezi_be" });
    QVERIFY(tp.program->results->isVisible());
}

void TestManualEntry::doneWithANonIntegerChangesNothing()
{
    TestProgram tp;
    tp.unlock();
    ExamRecord& record = recordOf(*tp.program);
    record.scoreSource = ScoreSourceAuto;
    SlotScores& own = record.scoresOf(ExamSlot::Own);
    // Preset values that differ from anything the dialog could compute, so any write would show.
    own.octantScores = { 1, 2, 3, 4, 5, 6, 7, 8 };
    own.dominance = 60;
    own.love = 40;
    bool stillOpen = false;
    tp.platform.modalScripts.append([&](QDialog& dialog) {
        auto& kezi = static_cast<ManualEntryDialog&>(dialog);
        const QStringList texts { "9", "12", "abc", "3", "0", "0", "0", "0" };
        for (int o = 0; o < OctantCount; ++o)
            kezi.field(o)->setText(texts.at(o));
        QCoreApplication::processEvents();
        // Typing it was reported already; now the button.
        QCOMPARE(tp.platform.errors, QStringList { "'abc' is not a valid integer value." });
        // Clearing here separates the typing report from the one the button gives, checked after
        // onManualEntry returns.
        tp.platform.errors.clear();
        QTest::mouseClick(kezi.findChild<QPushButton*>(QStringLiteral("KeszGomb")), Qt::LeftButton);
        QCoreApplication::processEvents();
        // The visibility is read inside the script, where the modal session is still running after
        // the click.
        stillOpen = dialog.isVisible();
    });
    tp.program->mainWindow->onManualEntry();

    QCOMPARE(tp.platform.errors, QStringList { "'abc' is not a valid integer value." });
    QVERIFY(stillOpen);
    // A refused "Kész, számolj!" keeps the automatic source and every stored score.
    QCOMPARE(record.scoreSource, ScoreSourceAuto);
    QCOMPARE(own.octantScores, (std::array<std::int32_t, 8> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    QCOMPARE(own.dominance, 60);
    QCOMPARE(own.love, 40);
    QVERIFY(!tp.program->results->isVisible());
}

void TestManualEntry::cancelKeepsTheTypedTexts()
{
    TestProgram tp;
    tp.unlock();
    ExamRecord& record = recordOf(*tp.program);
    record.scoreSource = ScoreSourceManual;
    // Only field 0 is set, to 16, before "mégse" is pressed.
    tp.platform.modalScripts.append(enter({ "16" }, "MegseGomb"));
    tp.program->mainWindow->onManualEntry();

    QVERIFY(!tp.program->manualEntry->isVisible());
    QVERIFY(!tp.program->results->isVisible());
    QCOMPARE(tp.program->manualEntry->field(0)->text(), QStringLiteral("16"));
    // Cancel hides the dialog and stores nothing, yet the field keeps its text.
    QCOMPARE(record.scoresOf(ExamSlot::Own).octantScores[0], 0);
    // The next activation of the results window uses the changed field.
    tp.program->mainWindow->onResults();
    // onResults recomputes from the dialog's fields, so the kept 16 in field 0 gives the same 73
    // as the AP 16 row above.
    QCOMPARE(record.scoresOf(ExamSlot::Own).dominance, 73);
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.= 73"));
}

ORMIX_TEST_MAIN(TestManualEntry)
#include "test_manual_entry.moc"
