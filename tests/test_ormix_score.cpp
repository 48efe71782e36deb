// ormix-score: the research table of a folder of archive files, and what a
// file that cannot be read does to it.
#include "common/version.h"
#include "cli/score_table.h"
#include "test_files.h"


#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs ormix-score on the arguments, its table into `outFile` if given (its
// standard output read otherwise), `limit` bytes for any file it writes.
Run runScore(const QStringList& arguments, const QString& outFile = QString(), qint64 limit = 0,
             const QString& program = QStringLiteral(ORMIX_SCORE_BIN))
{
    QProcess process;
    process.setWorkingDirectory(fixturePath(QString()));
    if (!outFile.isEmpty())
        process.setStandardOutputFile(outFile);
    if (limit > 0)
        process.setChildProcessModifier([limit] {
            std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing
            rlimit size {};
            getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = rlim_t(limit);
            setrlimit(RLIMIT_FSIZE, &size);
        });
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        qFatal("ormix-score did not finish");
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

// The row of a run on one file; empty unless it scored that file alone,
// with status 0.
QByteArray onlyRow(const Run& run)
{
    const QList<QByteArray> lines = run.out.split('\n');
    return run.exitCode == 0 && lines.size() == 3 ? lines[1] : QByteArray();
}

const QByteArray Header = "file,code,name,birth_date,exam_date,examiner,education,topic,sex,"
                          "A,P,B,C,D,E,F,G,H,I,J,K,L,M,N,O,AP,BC,DE,FG,HI,JK,LM,NO,dominance,love,"
                          "elevation,x,y,amplitude,displacement,fit,answered\r\n";
// Only the A and P items true: AP = 16, dominance 73, love 48; the profile
// points straight at AP.
const QByteArray RowB = "score/b.x.or2,b,Bíró Ágnes,,,,,kontroll,2,"
                        "8,8,0,0,0,0,0,0,0,0,0,0,0,0,0,0,16,0,0,0,0,0,0,0,73,48,"
                        "2.000,0.000,4.000,4.000,90.0,0.286,128\r\n";
// Nothing answered (128 times '2'): a flat profile has no angle and no fit.
const QByteArray RowKovacs1 = "score/kovacs.or1,kovacs,,,,,,,0,"
                              "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,53,48,"
                              "0.000,0.000,0.000,0.000,,,0\r\n";
// A, P, B, C, N, O true: AP = BC = NO = 16, dominance 101, love 48; a
// quote and a comma in the texts.
const QByteArray RowKovacsX = "score/KOVACS.orx,KOVACS,\"Kovács \"\"Ödön\"\"\",1961.05.04,2024.03.12,"
                              "\"Dr. Tőzsér, Júlia\",főiskola,munkaalkalmasság,1,"
                              "8,8,8,8,0,0,0,0,0,0,0,0,0,0,8,8,16,16,0,0,0,0,0,16,101,48,"
                              "6.000,0.000,9.657,9.657,90.0,0.777,128\r\n";

} // namespace

class TestOrmixScore : public QObject {
    Q_OBJECT
private slots:
    void scoresAFolder();
    void badFileIsNamedAndSkipped();
    void malformedFileIsScoredWithAWarning_data();
    void malformedFileIsScoredWithAWarning();
    void structuralSummaryColumns_data();
    void structuralSummaryColumns();
    void help();
    void csvQuoting_data();
    void csvQuoting();
    void hostileEntries_data();
    void hostileEntries();
    void namesNotUtf8();
    void failedWrites_data();
    void failedWrites();
};

void TestOrmixScore::scoresAFolder()
{
    // Alphabetical with case ignored; notes.txt is not an archive file.
    const Run run = runScore({ QStringLiteral("score") });
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, Header + RowB + RowKovacs1 + RowKovacsX);

    // Files named one by one come in the order given.
    const Run files = runScore({ QStringLiteral("score/KOVACS.orx"), QStringLiteral("score/b.x.or2") });
    QCOMPARE(files.exitCode, 0);
    QCOMPARE(files.out, Header + RowKovacsX + RowB);
}

void TestOrmixScore::badFileIsNamedAndSkipped()
{
    const Run run = runScore({ QStringLiteral("score/b.x.or2"), QStringLiteral("score/nincs.orx"),
                               QStringLiteral("nincs-mappa/"), QStringLiteral("score/kovacs.or1") });
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, Header + RowB + RowKovacs1);
    QCOMPARE(run.err, QByteArray("ormix-score: score/nincs.orx: File not found\n"
                                 "ormix-score: nincs-mappa/: File not found\n"));
}

void TestOrmixScore::malformedFileIsScoredWithAWarning_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("answered");
    QTest::addColumn<QString>("reason"); // empty: no warning
    QTest::newRow("58 answers") << "incomplete/short.orx" << QByteArray("58")
                                << "line 8 holds 58 characters instead of 128";
    // The blank first line shifts every field: line 8 is the sex line "0".
    QTest::newRow("shifted") << "incomplete/shifted.orx" << QByteArray("1") << "9 lines instead of 8";
    QTest::newRow("empty") << "incomplete/empty.orx" << QByteArray("0") << "empty file";
    QTest::newRow("saved unfinished") << "incomplete/unfinished.orx" << QByteArray("58") << QString();
}

// Scored as read and not skipped (status 0), but named with its reason.
void TestOrmixScore::malformedFileIsScoredWithAWarning()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, answered);
    QFETCH(QString, reason);
    const Run run = runScore({ file });
    const QByteArray row = onlyRow(run);
    QVERIFY2(row.startsWith(file.toUtf8() + ','), run.out.constData());
    QVERIFY2(row.endsWith(',' + answered + '\r'), row.constData());
    const QString warning = reason.isEmpty()
        ? QString()
        : QStringLiteral("ormix-score: %1: warning: not a well-formed archive file (%2); scored as read\n").arg(file, reason);
    QCOMPARE(QString::fromUtf8(run.err), warning);
}

void TestOrmixScore::structuralSummaryColumns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("tail"); // octants, indices, summary
    // A profile pointing just below LM, with a negative y and an angle
    // between octants.
    QTest::newRow("between octants") << "summary/skew.orx"
                                     << QByteArray(",5,2,2,3,8,11,14,7,46,71,6.500,5.298,-1.634,5.544,342.9,0.918,128\r");
    // 359.955 degrees would print as 360.0, outside 0 <= d < 360.
    QTest::newRow("just below a full turn") << "summary/full-turn.orx"
                                            << QByteArray(",12,0,0,1,0,16,16,0,53,77,5.625,6.652,-0.005,6.652,0.0,0.438,128\r");
}

void TestOrmixScore::structuralSummaryColumns()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, tail);
    const Run run = runScore({ file });
    QVERIFY(run.out.startsWith(Header));
    QVERIFY2(onlyRow(run).endsWith(tail), run.out.constData());
}

void TestOrmixScore::help()
{
    const Run run = runScore({ QStringLiteral("--help") });
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Usage: ormix-score PATH...\n"));
    for (const char* word : { "*.or?", "RFC 4180", "standard error", "dominance", "not a regular file",
                              "file too large", "U+FFFD", "\\xHH", "  1  some file could not be read",
                              "  2  the table could not be written", "elevation", "displacement", "fit" })
        QVERIFY2(run.out.contains(word), word);

    // The version CMake's project() gives, "x.y.z".
    const Run version = runScore({ QStringLiteral("--version") });
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("ormix-score " ORMIX_VERSION "\n"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(QStringLiteral(ORMIX_VERSION)).hasMatch());

    const Run none = runScore({});
    QCOMPARE(none.exitCode, 2);
    QVERIFY(none.err.startsWith("Usage: ormix-score PATH...\n"));
    QCOMPARE(none.out, QByteArray());
}

void TestOrmixScore::csvQuoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << "Kovács" << QByteArray("Kovács");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
    QTest::newRow("quote") << "a\"b" << QByteArray("\"a\"\"b\"");
    QTest::newRow("line break") << "a\nb" << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
    QTest::newRow("blanks stay bare") << " a b " << QByteArray(" a b ");
    // Strict readers and spreadsheets take a control character only quoted.
    QTest::newRow("tab") << "a\tb" << QByteArray("\"a\tb\"");
    QTest::newRow("escape") << "a\x1b" << QByteArray("\"a\x1b\"");
    QTest::newRow("delete") << "\x7f" << QByteArray("\"\x7f\"");
    QTest::newRow("C1 control") << QString(QChar(0x85)) << QByteArray("\"\xc2\x85\"");
    QTest::newRow("two, three and four bytes of UTF-8") << QString::fromUtf8("ő€😀") << QByteArray("\xc5\x91\xe2\x82\xac\xf0\x9f\x98\x80");
    QTest::newRow("quoted beyond the BMP") << QString::fromUtf8("😀,\"") << QByteArray("\"\xf0\x9f\x98\x80,\"\"\"");
    QTest::newRow("NUL becomes U+FFFD") << QString::fromUtf16(u"a\0b", 3) << QByteArray("\"a\xef\xbf\xbd" "b\"");
}

void TestOrmixScore::csvQuoting()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    QCOMPARE(csvField(text), field);
}

void TestOrmixScore::hostileEntries_data()
{
    QTest::addColumn<QString>("kind"); // what stands at h.orx (see makeHostileEntry)
    QTest::addColumn<QString>("inFolder"); // the reason when found in a folder; empty: scored
    QTest::addColumn<QString>("named");    // the reason when named on the command line
    QTest::newRow("FIFO") << "fifo" << "not a regular file" << "not a regular file";
    QTest::newRow("link to /dev/zero") << "zero link" << "not a regular file" << "not a regular file";
    QTest::newRow("dangling link") << "dangling link" << "dangling link" << "File not found";
    QTest::newRow("link loop") << "link loop" << "link loop" << "link loop";
    QTest::newRow("folder") << "folder" << "not a regular file" << QString(); // named: its files are scored
    QTest::newRow("200 MiB") << "200 MiB" << "file too large" << "file too large";
    QTest::newRow("one byte above the limit") << "limit+1" << "file too large" << "file too large";
    QTest::newRow("exactly the limit") << "limit" << QString() << QString();
}

void TestOrmixScore::hostileEntries()
{
    QFETCH(QString, kind);
    QFETCH(QString, inFolder);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("a.orx"));
    const QString hostile = dir.filePath(QStringLiteral("h.orx"));
    writeTestFile(good, readTestFile(fixturePath(QStringLiteral("score/b.x.or2"))));
    makeHostileEntry(hostile, kind);
    ArchiveScorer scorer;
    const QByteArray goodRow = scorer.row(good, readArchiveFile(good));
    const QByteArray hostileRow = kind == QLatin1String("limit") ? scorer.row(hostile, readArchiveFile(hostile)) : QByteArray();

    // In a folder every *.or? entry is scored or named; the rows already
    // scored are kept. The file named on the command line is read as given.
    const struct {
        QStringList arguments;
        QString reason;
    } runs[] = { { { dir.path() }, inFolder }, { { hostile, good }, named } };
    for (const auto& r : runs) {
        if (kind == QLatin1String("folder") && r.reason.isEmpty())
            continue;
        const Run run = runScore(r.arguments);
        if (r.reason.isEmpty()) {
            // 64 KiB that are no archive: scored as read, with a warning.
            QCOMPARE(QString::fromUtf8(run.err),
                     QStringLiteral("ormix-score: %1: warning: not a well-formed archive file (1 lines instead of "
                                    "8); scored as read\n")
                         .arg(hostile));
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out, Header + (r.arguments.size() == 1 ? goodRow + hostileRow : hostileRow + goodRow));
        } else {
            QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("ormix-score: %1: %2\n").arg(hostile, r.reason));
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.out, Header + goodRow);
        }
    }
}

void TestOrmixScore::namesNotUtf8()
{
    // A name with bytes that are not UTF-8: scored, found in a folder or
    // named, and shown with those bytes escaped.
    QTemporaryDir dir;
    const QByteArray local = QFile::encodeName(dir.path()) + "/\xff\xfe.orx";
    const QByteArray bytes = readTestFile(fixturePath(QStringLiteral("score/b.x.or2")));
    FILE* file = std::fopen(local.constData(), "wb");
    QVERIFY(file && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size()));
    QCOMPARE(std::fclose(file), 0);
    const QString shown = dir.path() + QStringLiteral("/\\xff\\xfe.orx");
    const QByteArray row = ArchiveScorer().row(shown, parseArchive(bytes));
    QVERIFY(row.startsWith(shown.toUtf8() + ",\\xff\\xfe,B"));

    const Run folder = runScore({ dir.path() });
    QCOMPARE(folder.err, QByteArray());
    QCOMPARE(folder.exitCode, 0);
    QCOMPARE(folder.out, Header + row);

    // The name's own bytes on the command line, through the shell.
    const Run named = runScore({ QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf '%s/\\377\\376.orx' \"$1\")\""),
                                 QStringLiteral(ORMIX_SCORE_BIN), dir.path() },
                               QString(), 0, QStringLiteral("/bin/sh"));
    QCOMPARE(named.err, QByteArray());
    QCOMPARE(named.exitCode, 0);
    QCOMPARE(named.out, Header + row);
}

void TestOrmixScore::failedWrites_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("/dev/full") << "/dev/full" << "No space left on device";
    QTest::newRow("file size limit") << "limit" << "File too large";
    QTest::newRow("full 64 KiB disk") << "tmpfs" << "No space left on device";
}

void TestOrmixScore::failedWrites()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    // A table of about 210 KiB: the same file copied under a thousand names (one
    // name given twice would be read once).
    QTemporaryDir names;
    QStringList arguments;
    QByteArray whole = Header;
    for (int i = 0; i < 1000; ++i) {
        const QString code = QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString name = names.filePath(code + QStringLiteral(".orx"));
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("score/KOVACS.orx")), name));
        arguments.append(name);
        whole += QByteArray(RowKovacsX).replace("score/KOVACS.orx,KOVACS,", (name + QLatin1Char(',') + code + QLatin1Char(',')).toUtf8());
    }

    QTemporaryDir dir;
    QString outFile = dir.filePath(QStringLiteral("tabla.csv"));
    qint64 limit = 0;
    bool mounted = false;
    if (where == QLatin1String("/dev/full")) {
        outFile = where;
    } else if (where == QLatin1String("limit")) {
        limit = 64 * 1024;
    } else {
        // A real full disk needs a file system of its own, which only root may mount.
        mounted = geteuid() == 0
               && QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                                QStringLiteral("size=64k"), QStringLiteral("tmpfs"), dir.path() }) == 0;
        if (!mounted)
            QSKIP("cannot mount a small tmpfs here");
    }
    const Run run = runScore(arguments, outFile, limit);
    const QByteArray written = outFile == QLatin1String("/dev/full") ? QByteArray() : readTestFile(outFile);
    if (mounted)
        QProcess::execute(QStringLiteral("umount"), { dir.path() });

    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("ormix-score: cannot write the table: %1\n").arg(reason));
    QCOMPARE(run.exitCode, 2);
    // What did get written is the table's beginning, and less than all of it.
    QVERIFY(written.size() < whole.size());
    QVERIFY(whole.startsWith(written));
}

QTEST_GUILESS_MAIN(TestOrmixScore)
#include "test_ormix_score.moc"
