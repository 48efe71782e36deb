// The comparison's logic without the results window: the subject's file
// list out of the archive folder, and the two markers.
#include "app/errors.h"
#include "results/archive_listing.h"
#include "results/comparison_marker.h"
#include "test_program.h"

#include <QDir>

class TestComparison : public QObject {
    Q_OBJECT
private slots:
    void archiveFolderListing();
    void subjectFileList_data();
    void subjectFileList();
    void markers();
};

void TestComparison::archiveFolderListing()
{
    QTemporaryDir dir;
    for (const char* name : { "nagy.or1", "KOVACS.orx", "kovacs.or1", "Kiss.Anna.or2", ".orx", "abc.ORX", "x.or",
                              "x.orxx", "x.txt", "orx" })
        writeTestFile(dir.filePath(QString::fromUtf8(name)), "\r\n");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("mappa.or3")))); // folders are not listed

    QCOMPARE(::archiveFolderListing(dir.path()),
             QStringList({ ".orx", "abc.ORX", "Kiss.Anna.or2", "kovacs.or1", "KOVACS.orx", "nagy.or1" }));

    try {
        ::archiveFolderListing(dir.filePath(QStringLiteral("nincs")));
        QFAIL("a missing folder was listed");
    } catch (const InOutError& e) {
        QCOMPARE(e.message(), QStringLiteral("Path not found"));
    }
}

void TestComparison::subjectFileList_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("capitals find small letters") << "KOVACS" << QStringList { "kovacs.or1", "KOVACS.orx" };
    QTest::newRow("small letters find capitals") << "kovacs" << QStringList { "kovacs.or1", "KOVACS.orx" };
    QTest::newRow("two dots: the part before the first") << "KISS" << QStringList { "Kiss.Anna.or2" };
    QTest::newRow("accented letters only in the same case") << "ÖRS" << QStringList { "ÖRS.or1" };
    QTest::newRow("accented small letters") << "örs" << QStringList { "örs.orx" };
    QTest::newRow("empty code: all-extension names only") << QString() << QStringList { ".orx" };
    QTest::newRow("no prefix match") << "KOV" << QStringList();
}

void TestComparison::subjectFileList()
{
    QFETCH(QString, code);
    QFETCH(QStringList, expected);
    const QStringList listing { ".orx", "Kiss.Anna.or2", "KISSB.orx", "kovacs.or1", "KOVACS.orx", "KOVACSNE.orx",
                                "ÖRS.or1", "örs.orx" };
    QCOMPARE(::subjectFileList(listing, code), expected);
}

void TestComparison::markers()
{
    ComparisonMarker first = firstMarker();
    ComparisonMarker second = secondMarker();
    QCOMPARE(first.position, QPoint(481, 40));
    QCOMPARE(second.position, QPoint(481, 62));
    QVERIFY(!first.pinned());
    QVERIFY(!second.pinned());

    // Pinned while no Guest was loaded: wherever the Guest dot lies, label "/".
    first.pin(QPoint(156, 186), 53, 48, QString(), QString());
    QVERIFY(first.pinned());
    QCOMPARE(first.position, QPoint(156, 186));
    QCOMPARE(first.markerDominance, 53);
    QCOMPARE(first.markerLove, 48);
    QCOMPARE(first.markerLabel, QStringLiteral("/"));

    // Pinning again moves it to the latest Guest and overwrites its values.
    first.pin(QPoint(200, 90), 101, 48, QStringLiteral("Kovács Ödön"), QStringLiteral("kontroll"));
    QCOMPARE(first.position, QPoint(200, 90));
    QCOMPARE(first.markerDominance, 101);
    QCOMPARE(first.markerLabel, QStringLiteral("Kovács Ödön/kontroll"));
    QVERIFY(!second.pinned());

    second.pin(QPoint(10, 20), 73, 48, QStringLiteral("Bíró"), QString());
    QCOMPARE(second.markerLabel, QStringLiteral("Bíró/"));

    // Parking: back to its place, values and label cleared; the other stays.
    first.park();
    QCOMPARE(first.position, QPoint(481, 40));
    QCOMPARE(first.markerDominance, 0);
    QCOMPARE(first.markerLove, 0);
    QCOMPARE(first.markerLabel, QString());
    QVERIFY(!first.pinned());
    QVERIFY(second.pinned());
    second.park();
    QCOMPARE(second.position, QPoint(481, 62));
}

ORMIX_TEST_MAIN(TestComparison)
#include "test_comparison.moc"
