// The one picture reader: the program's own pictures, and pictures in the
// install folder read as outside input (a regular file within the limit,
// never waiting on a FIFO).
#include "common/picture_file.h"
#include "test_files.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

class TestPictureFile : public QObject {
    Q_OBJECT
private slots:
    void readsAPictureFile_data();
    void readsAPictureFile();
};

void TestPictureFile::readsAPictureFile_data()
{
    QTest::addColumn<QString>("kind"); // "bitmap": the skeleton's lamp; else see makeHostileEntry
    QTest::addColumn<bool>("read");
    QTest::newRow("bitmap") << "bitmap" << true;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to /dev/zero") << "zero link" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("dangling link") << "dangling link" << false;
    QTest::newRow("one byte above the limit") << "limit+1" << false;
}

void TestPictureFile::readsAPictureFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, read);
    const QString skeleton = QStringLiteral(":/skeleton/pictures/led3on.bmp");
    const QImage own = readPicture(skeleton);
    QVERIFY(!own.isNull());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("led3on.bmp"));
    if (kind == QLatin1String("bitmap")) {
        QFile source(skeleton);
        QVERIFY(source.open(QIODevice::ReadOnly));
        writeTestFile(path, source.readAll());
    } else {
        makeHostileEntry(path, kind);
    }
    QElapsedTimer clock;
    clock.start();
    const QImage picture = readPicture(path);
    QVERIFY2(clock.elapsed() < 5000, "the reader waited");
    QCOMPARE(!picture.isNull(), read);
    if (read)
        QCOMPARE(picture, own);
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "test_picture_file.moc"
