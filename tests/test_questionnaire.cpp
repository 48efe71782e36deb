// The rules behind the questionnaire window: what it shows for an item, and
// how the lamp bitmaps are cut into the buttons' two looks.
#include "test_files.h"

#include "common/install_paths.h"
#include "questionnaire/answering.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/lamp_picture.h"

#include <QBuffer>

// Tests the functions behind the questionnaire window on an ExamRecord and on images, with no
// window shown.
class TestQuestionnaire : public QObject {
    Q_OBJECT

private slots:
    // Each row sets item n's answer and answers every other item "igaz" except
    // unansweredElsewhere. Previous is enabled past item 1, next only on an answered item below
    // 128, and stop only when no item is open. For example, item 7 answered with item 50 open
    // gives previous and next but not stop. An archived value of 5 counts as answered, yet it
    // lights neither lamp.
    void itemDisplay_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("unansweredElsewhere"); // 0: every other item answered
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("igenLit");
        QTest::addColumn<bool>("nemLit");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("stop");
        QTest::newRow("item 1 unanswered") << 1 << int(AnswerNone) << 0 << "1/128" << false << false << false << false << false;
        QTest::newRow("item 7 igaz") << 7 << int(AnswerTrue) << 50 << "7/128" << true << false << true << true << false;
        QTest::newRow("item 2 nem igaz") << 2 << int(AnswerFalse) << 0 << "2/128" << false << true << true << true << true;
        QTest::newRow("archive value 5 counts as answered, both lamps dark")
            << 64 << 5 << 0 << "64/128" << false << false << true << true << true;
        QTest::newRow("item 128 answered, all answered") << 128 << int(AnswerTrue) << 0 << "128/128" << true << false << true << false << true;
        QTest::newRow("item 127 answered, 128 not") << 127 << int(AnswerFalse) << 128 << "127/128" << false << true << true << true << false;
    }
    void itemDisplay()
    {
        QFETCH(int, n);
        QFETCH(int, answer);
        QFETCH(int, unansweredElsewhere);
        ExamRecord record;
        FillItemBank(record);
        for (int i = 1; i <= ItemCount; ++i)
            record.item(ExamSlot::Own, i).answer = i == unansweredElsewhere ? AnswerNone : AnswerTrue;
        // Item n is written after the loop, so its row value wins over the value the loop gave it.
        record.item(ExamSlot::Own, n).answer = std::uint8_t(answer);

        const ItemDisplay display = ::itemDisplay(record, n);
        QTEST(display.counter, "counter");
        QCOMPARE(display.text, record.item(ExamSlot::Own, n).text);
        QTEST(display.igenLit, "igenLit");
        QTEST(display.nemLit, "nemLit");
        QTEST(display.previousEnabled, "previous");
        QTEST(display.nextEnabled, "next");
        QTEST(display.stopEnabled, "stop");
        // The stop button's state must agree with allAnswered on the same record, so the two rules
        // cannot drift apart.
        QCOMPARE(allAnswered(record), display.stopEnabled);
    }

    // answerCurrentItem stores the answer and returns whether it moved on; stepBack and
    // stepForward return whether they moved. At item 128 the answer is still stored but the item
    // stays, and at item 1 stepBack refuses.
    void answeringMovesOnExceptAtTheLastItem()
    {
        ExamRecord record;
        FillItemBank(record);
        QVERIFY(answerCurrentItem(record, AnswerFalse));
        QCOMPARE(int(record.currentItem), 2);
        QVERIFY(stepBack(record));
        QCOMPARE(int(record.currentItem), 1);
        QVERIFY(!stepBack(record));
        QVERIFY(answerCurrentItem(record, AnswerTrue)); // replaces the earlier answer
        QCOMPARE(int(record.item(ExamSlot::Own, 1).answer), int(AnswerTrue));
        record.currentItem = 128;
        QVERIFY(!answerCurrentItem(record, AnswerTrue));
        QVERIFY(!stepForward(record));
        QCOMPARE(int(record.currentItem), 128);
        QCOMPARE(int(record.item(ExamSlot::Own, 128).answer), int(AnswerTrue));
    }

    // The split is by width: here a 5-pixel-wide bitmap gives 2 columns to the normal look and 3
    // to the disabled one.
    void lampBitmapHalves()
    {
        // 5 x 3: the left two columns are the normal look, the right three
        // the disabled one; the bottom-left colour is the background.
        const QRgb background = qRgb(255, 0, 255);
        QImage bitmap(5, 3, QImage::Format_RGB32);
        bitmap.fill(qRgb(0, 200, 0));
        for (int y = 0; y < 3; ++y)
            for (int x = 2; x < 5; ++x)
                bitmap.setPixel(x, y, qRgb(150, 150, 150));
        // Pixels matching the bottom-left colour become fully transparent in both halves. That is
        // (0,2) in the normal half, and (4,0), which lands at (2,0) of the disabled half.
        bitmap.setPixel(0, 2, background);
        bitmap.setPixel(4, 0, background);

        const LampPicture lamp = splitLampBitmap(bitmap);
        QCOMPARE(lamp.normal.size(), QSize(2, 3));
        QCOMPARE(lamp.disabled.size(), QSize(3, 3));
        QCOMPARE(lamp.normal.pixel(1, 1), qRgb(0, 200, 0));
        QCOMPARE(lamp.disabled.pixel(0, 0), qRgb(150, 150, 150));
        QCOMPARE(qAlpha(lamp.normal.pixel(0, 2)), 0);
        QCOMPARE(qAlpha(lamp.disabled.pixel(2, 0)), 0);

        // A bitmap with its own transparency keeps every pixel as drawn.
        QImage withAlpha = bitmap.convertToFormat(QImage::Format_ARGB32);
        // Converted to ARGB32, the same magenta pixel stays opaque magenta, so the background rule
        // applies only to bitmaps without an alpha channel.
        QCOMPARE(splitLampBitmap(withAlpha).normal.pixel(0, 2), background);

        // A bitmap one pixel wide cannot be cut in two, and a null image has nothing to cut; both
        // give a null normal look.
        QVERIFY(splitLampBitmap(QImage(1, 8, QImage::Format_RGB32)).normal.isNull());
        QVERIFY(splitLampBitmap(QImage()).normal.isNull());
    }

    void missingOrBrokenBitmapGivesTheDrawnLamp_data()
    {
        // Each row is what the lit lamp's file holds; an empty array means the file is not written
        // at all.
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a bitmap") << QByteArray("BM\x10\x00garbage", 11);
        QByteArray narrow;
        QBuffer buffer(&narrow);
        buffer.open(QIODevice::WriteOnly);
        // A valid BMP that loads, but is only one pixel wide, so it cannot be split, like the 1 x
        // 8 case above.
        QImage(1, 16, QImage::Format_RGB32).save(&buffer, "BMP");
        QTest::newRow("one pixel wide") << narrow;
    }
    void missingOrBrokenBitmapGivesTheDrawnLamp()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const InstallPaths paths(dir.path());
        if (!bytes.isEmpty())
            writeTestFile(lampFile(paths, Lamp::Lit), bytes);
        const LampPicture lamp = readLampPicture(paths, Lamp::Lit);
        QCOMPARE(lamp.normal, drawnLamp(Lamp::Lit).normal);
        QCOMPARE(lamp.disabled, drawnLamp(Lamp::Lit).disabled);
        // The drawn lit and dark lamps differ, so the equality checks above show that the fallback
        // picked the right lamp.
        QVERIFY(lamp.normal != drawnLamp(Lamp::Dark).normal);
    }
};

// Runs under QCoreApplication: the checks here use records and QImage only, and no widget.
QTEST_GUILESS_MAIN(TestQuestionnaire)
#include "test_questionnaire.moc"
