// The one picture reader: the program's own pictures, and pictures in the
// install folder read as outside input (a regular file within the limit,
// never waiting on a FIFO); pictures the build carries decoded, taken in
// place only when their bytes are whole.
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
    void decodedPictureTakenOnlyWhole_data();
    void decodedPictureTakenOnlyWhole();
    void decodedPictureWrittenAsRead();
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

namespace {

// Two pixels a row, one row: red, then blue; `change` spoils it.
QByteArray decodedPicture(const QByteArray& change)
{
    QByteArray bytes(16, '\0');
    bytes[0] = 2;
    bytes[4] = 1;
    for (const quint32 pixel : { 0xffff0000u, 0xff0000ffu })
        bytes.append(reinterpret_cast<const char*>(&pixel), 4);
    if (change == "short header")
        bytes.truncate(15);
    else if (change == "no width")
        bytes[0] = 0;
    else if (change == "a pixel short")
        bytes.chop(4);
    else if (change == "a byte over")
        bytes.append('\0');
    else if (change == "reserved bytes set")
        bytes[12] = 1;
    return bytes;
}

} // namespace

void TestPictureFile::decodedPictureTakenOnlyWhole_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<int>("offset"); // where the bytes start in their buffer
    QTest::addColumn<bool>("taken");
    QTest::newRow("whole") << QByteArray() << 0 << true;
    QTest::newRow("whole, 4 bytes in") << QByteArray() << 4 << true;
    QTest::newRow("not aligned for its pixels") << QByteArray() << 1 << false;
    for (const char* change : { "short header", "no width", "a pixel short", "a byte over", "reserved bytes set" })
        QTest::newRow(change) << QByteArray(change) << 0 << false;
    QTest::newRow("empty") << QByteArray("short header") << 16 << false;
}

void TestPictureFile::decodedPictureTakenOnlyWhole()
{
    QFETCH(QByteArray, change);
    QFETCH(int, offset);
    QFETCH(bool, taken);
    const QByteArray picture = decodedPicture(change);
    // QByteArray's own data is aligned well beyond 4 bytes.
    QByteArray buffer(offset, '\0');
    buffer += picture;
    const QByteArrayView bytes(buffer.constData() + offset, offset == 16 ? 0 : picture.size());
    const QImage image = imageOverDecodedPicture(bytes);
    QCOMPARE(!image.isNull(), taken);
    if (!taken)
        return;
    QCOMPARE(image.size(), QSize(2, 1));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(1, 0), qRgb(0, 0, 255));
    // In place, not a copy.
    QCOMPARE(static_cast<const void*>(image.constBits()), static_cast<const void*>(bytes.data() + DecodedPictureHeaderSize));
}

void TestPictureFile::decodedPictureWrittenAsRead()
{
    // The writer gives the bytes laid out by hand above.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    QCOMPARE(decodedPictureBytes(picture), decodedPicture({}));
    QVERIFY(decodedPictureBytes(QImage()).isEmpty());
    // A picture read back from its bytes has the same pixels.
    const QImage skeleton = readPicture(QStringLiteral(":/skeleton/pictures/logo.png"));
    QVERIFY(!skeleton.isNull());
    const QByteArray bytes = decodedPictureBytes(skeleton);
    QCOMPARE(imageOverDecodedPicture(bytes), skeleton.convertToFormat(QImage::Format_RGB32));
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "test_picture_file.moc"
