// The archive-folder listing the results window keeps (read again only
// when the folder changed) and the subject's file list in it.
#include "common/errors.h"
#include "record/archive_folder.h"
#include "results/archive_listing.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

class TestArchiveListing : public QObject {
    Q_OBJECT
private slots:
    void archiveFolderListing();
    void archiveFolderListingTrickyNames();
    void keptListingFollowsTheFolder_data();
    void keptListingFollowsTheFolder();
    void subjectFileList_data();
    void subjectFileList();
};

void TestArchiveListing::archiveFolderListing()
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
    QCOMPARE(archiveNamesIn(dir.filePath(QStringLiteral("nincs"))), QStringList());
}

void TestArchiveListing::archiveFolderListingTrickyNames()
{
    // Regular files and links to them, hidden ones too, in the order of a
    // case-insensitive compare (ß stays ß, final sigma folds to sigma);
    // folders, FIFOs, dangling links and names that are not UTF-8 are left out.
    QTemporaryDir dir;
    for (const char* name : { "Ábel.orx", "abel.or1", "ABEL.orx", "straße.orx", "STRASSE.orx", ".orx", "zeta.ORX",
                              "ß.or2", "ss.or2", "notes.txt", "İ.orx", "i.orx", "I.orx", "Σ.or1", "ς.or1", "σ.or1",
                              "ǅ.or3", "ǆ.or3", "Ǆ.or3", "😀.or4" })
        writeTestFile(dir.filePath(QString::fromUtf8(name)), "\r\n");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("mappa.orx"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Ábel.orx")), dir.filePath(QStringLiteral("link.orx"))));
    makeHostileEntry(dir.filePath(QStringLiteral("dangling.orx")), QStringLiteral("dangling link"));
    makeHostileEntry(dir.filePath(QStringLiteral("fifo.orx")), QStringLiteral("fifo"));
    FILE* notUtf8 = std::fopen((QFile::encodeName(dir.path()) + "/\xff.orx").constData(), "wb");
    QVERIFY(notUtf8 && std::fclose(notUtf8) == 0);

    QCOMPARE(::archiveFolderListing(dir.path()),
             QString::fromUtf8(".orx|abel.or1|ABEL.orx|I.orx|i.orx|link.orx|ss.or2|STRASSE.orx|straße.orx|zeta.ORX|ß.or2|"
                               "Ábel.orx|İ.orx|Ǆ.or3|ǅ.or3|ǆ.or3|Σ.or1|ς.or1|σ.or1|😀.or4")
                 .split(QLatin1Char('|')));
}

void TestArchiveListing::keptListingFollowsTheFolder_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("settled"); // the folder's last change long before the first read
    QTest::addColumn<bool>("followReports");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("kept"); // the second look did without reading the folder

    const struct {
        const char* change;
        QStringList expected;
        bool followed; // every change reported by name
    } changes[] = {
        { "nothing", { "ABA.ORX", "kiss.orx" }, true },
        { "file added", { "ABA.ORX", "bor.or2", "kiss.orx" }, true },
        { "file removed", { "ABA.ORX" }, true },
        { "file renamed", { "ABA.ORX", "kiss.or1" }, true },
        { "case of a name changed", { "ABA.ORX", "KISS.orx" }, true },
        { "file replaced by a folder", { "ABA.ORX" }, true },
        { "FIFO added", { "ABA.ORX", "kiss.orx" }, true },
        { "link added", { "ABA.ORX", "kiss.orx", "link.orx" }, false },
        { "folder removed", {}, false },
        { "folder replaced by another", { "uj.orx" }, false },
        { "folder's parent replaced by another", { "uj.orx" }, false },
        { "unchanged, with a link", { "ABA.ORX", "kiss.orx", "link.orx" }, false },
        { "link's target removed", { "ABA.ORX", "kiss.orx" }, false },
    };
    QStringList many { "ABA.ORX", "kiss.orx" };
    for (int i = 0; i < 65; ++i)
        many << QStringLiteral("t%1.orx").arg(i, 3, 10, QLatin1Char('0'));
    QTest::addRow("many files added, read long after a change") << "many files added" << true << false << many << false;
#ifdef Q_OS_LINUX
    // More changes than are worth following one by one: read again.
    QTest::addRow("many files added, changes reported") << "many files added" << false << true << many << false;
#endif
    for (const auto& c : changes) {
        const bool nothing = c.change == QByteArray("nothing");
        QTest::addRow("%s, read just after a change", c.change) << c.change << false << false << c.expected << false;
        QTest::addRow("%s, read long after a change", c.change) << c.change << true << false << c.expected << nothing;
#ifdef Q_OS_LINUX
        QTest::addRow("%s, changes reported", c.change) << c.change << false << true << c.expected << c.followed;
#endif
    }
}

void TestArchiveListing::keptListingFollowsTheFolder()
{
    // Whatever happens to the folder between two looks, and however soon,
    // the second look lists what a fresh read lists.
    QFETCH(QString, change);
    QFETCH(bool, settled);
    QFETCH(bool, followReports);
    QFETCH(QStringList, expected);
    QFETCH(bool, kept);
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("ormix"));
    const QString folder = home + QStringLiteral("/archivum");
    const auto at = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    QVERIFY(QDir().mkpath(folder));
    for (const char* name : { "kiss.orx", "ABA.ORX", "notes.txt" })
        writeTestFile(at(name), "x");
    if (change.contains(QLatin1String("link"))) {
        writeTestFile(root.filePath(QStringLiteral("cel.orx")), "x");
        if (change != QLatin1String("link added"))
            QVERIFY(QFile::link(root.filePath(QStringLiteral("cel.orx")), at("link.orx")));
    }

    // A short margin and a pause longer than it stand for a folder last
    // changed long ago; otherwise the margin is the program's own.
    const std::chrono::milliseconds margin = settled ? std::chrono::milliseconds(100) : ArchiveListing::RacyMargin;
    if (settled)
        QTest::qSleep(250);
    ArchiveListing listing(folder, margin, followReports);
    listing.refresh();
    QCOMPARE(listing.names(), archiveNamesIn(folder));

    if (change == QLatin1String("file added"))
        writeTestFile(at("bor.or2"), "x");
    else if (change == QLatin1String("many files added")) {
        for (int i = 0; i < 65; ++i)
            writeTestFile(folder + QStringLiteral("/t%1.orx").arg(i, 3, 10, QLatin1Char('0')), "x");
    }
    else if (change == QLatin1String("file removed"))
        QVERIFY(QFile::remove(at("kiss.orx")));
    else if (change == QLatin1String("file renamed"))
        QVERIFY(QFile::rename(at("kiss.orx"), at("kiss.or1")));
    else if (change == QLatin1String("case of a name changed"))
        QVERIFY(QFile::rename(at("kiss.orx"), at("KISS.orx")));
    else if (change == QLatin1String("file replaced by a folder"))
        QVERIFY(QFile::remove(at("kiss.orx")) && QDir().mkdir(at("kiss.orx")));
    else if (change == QLatin1String("FIFO added"))
        makeHostileEntry(at("fifo.orx"), QStringLiteral("fifo"));
    else if (change == QLatin1String("link added"))
        QVERIFY(QFile::link(root.filePath(QStringLiteral("cel.orx")), at("link.orx")));
    else if (change == QLatin1String("folder removed"))
        QVERIFY(QDir(folder).removeRecursively());
    else if (change == QLatin1String("folder replaced by another")) {
        QVERIFY(QDir().rename(folder, root.filePath(QStringLiteral("regi"))));
        QVERIFY(QDir().mkpath(folder));
        writeTestFile(at("uj.orx"), "x");
    } else if (change == QLatin1String("folder's parent replaced by another")) {
        // The folder read moves along without a report of its own.
        QVERIFY(QDir().rename(home, root.filePath(QStringLiteral("regi"))));
        QVERIFY(QDir().mkpath(folder));
        writeTestFile(at("uj.orx"), "x");
    } else if (change == QLatin1String("link's target removed"))
        QVERIFY(QFile::remove(root.filePath(QStringLiteral("cel.orx"))));

    listing.refresh();
    QCOMPARE(listing.names(), expected);
    QCOMPARE(listing.names(), archiveNamesIn(folder));
    // Kept only when nothing changed and the folder had settled, or every
    // change was reported by name; never with an entry that leads elsewhere.
    QCOMPARE(listing.keptLastTime(), kept);
}

void TestArchiveListing::subjectFileList_data()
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

void TestArchiveListing::subjectFileList()
{
    QFETCH(QString, code);
    QFETCH(QStringList, expected);
    const QStringList listing { ".orx", "Kiss.Anna.or2", "KISSB.orx", "kovacs.or1", "KOVACS.orx", "KOVACSNE.orx",
                                "ÖRS.or1", "örs.orx" };
    QCOMPARE(::subjectFileList(listing, code), expected);

    // The same from a listing of the folder, before and after its names
    // were asked for; a folder and a name that is not UTF-8 are not files
    // the subject can open.
    QTemporaryDir dir;
    for (const QString& name : listing)
        writeTestFile(dir.filePath(name), "\r\n");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("kovacs.or2"))));
    FILE* notUtf8 = std::fopen((QFile::encodeName(dir.path()) + "/KOVACS.\xff.orx").constData(), "wb");
    QVERIFY(notUtf8 && std::fclose(notUtf8) == 0);
    ArchiveListing folder(dir.path());
    folder.refresh();
    QCOMPARE(folder.subjectFiles(code), expected);
    QCOMPARE(folder.names(), listing);
    QCOMPARE(folder.subjectFiles(code), expected);
}

QTEST_GUILESS_MAIN(TestArchiveListing)
#include "test_archive_listing.moc"
