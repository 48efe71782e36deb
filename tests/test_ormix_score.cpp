// ormix-score: the research table of a folder of archive files, and what a
// file that cannot be read does to it.
#include "common/version.h"
#include "results/score_table.h"
#include "test_program.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runScore(const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(fixturePath(QString()));
    process.start(QStringLiteral(ORMIX_SCORE_BIN), arguments);
    if (!process.waitForFinished(30000))
        qFatal("ormix-score did not finish");
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

const QByteArray Header = "file,code,name,birth_date,exam_date,examiner,education,topic,sex,"
                          "A,P,B,C,D,E,F,G,H,I,J,K,L,M,N,O,AP,BC,DE,FG,HI,JK,LM,NO,dominance,love,"
                          "elevation,x,y,amplitude,displacement,fit\r\n";
// Only the A and P items true: AP = 16, dominance 73, love 48; the profile
// points straight at AP.
const QByteArray RowB = "score/b.x.or2,b,Bíró Ágnes,,,,,kontroll,2,"
                        "8,8,0,0,0,0,0,0,0,0,0,0,0,0,0,0,16,0,0,0,0,0,0,0,73,48,"
                        "2.000,0.000,4.000,4.000,90.0,0.286\r\n";
// Nothing answered: a flat profile has no angle and no fit.
const QByteArray RowKovacs1 = "score/kovacs.or1,kovacs,,,,,,,0,"
                              "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,53,48,"
                              "0.000,0.000,0.000,0.000,,\r\n";
// A, P, B, C, N, O true: AP = BC = NO = 16, dominance 101, love 48; a
// quote and a comma in the texts.
const QByteArray RowKovacsX = "score/KOVACS.orx,KOVACS,\"Kovács \"\"Ödön\"\"\",1961.05.04,2024.03.12,"
                              "\"Dr. Tőzsér, Júlia\",főiskola,munkaalkalmasság,1,"
                              "8,8,8,8,0,0,0,0,0,0,0,0,0,0,8,8,16,16,0,0,0,0,0,16,101,48,"
                              "6.000,0.000,9.657,9.657,90.0,0.777\r\n";

} // namespace

class TestOrmixScore : public QObject {
    Q_OBJECT
private slots:
    void scoresAFolder();
    void badFileIsNamedAndSkipped();
    void structuralSummaryColumns_data();
    void structuralSummaryColumns();
    void help();
    void csvQuoting_data();
    void csvQuoting();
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

void TestOrmixScore::structuralSummaryColumns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("tail"); // octants, indices, summary
    // A profile pointing just below LM, with a negative y and an angle
    // between octants.
    QTest::newRow("between octants") << "summary/skew.orx"
                                     << QByteArray(",5,2,2,3,8,11,14,7,46,71,6.500,5.298,-1.634,5.544,342.9,0.918\r");
    // 359.955 degrees would print as 360.0, outside 0 <= d < 360.
    QTest::newRow("just below a full turn") << "summary/full-turn.orx"
                                            << QByteArray(",12,0,0,1,0,16,16,0,53,77,5.625,6.652,-0.005,6.652,0.0,0.438\r");
}

void TestOrmixScore::structuralSummaryColumns()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, tail);
    const Run run = runScore({ file });
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].endsWith(",dominance,love,elevation,x,y,amplitude,displacement,fit\r"));
    QVERIFY2(lines[1].endsWith(tail), lines[1].constData());
}

void TestOrmixScore::help()
{
    const Run run = runScore({ QStringLiteral("--help") });
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Usage: ormix-score PATH...\n"));
    for (const char* word : { "*.or?", "RFC 4180", "standard error", "exit status is then 1", "dominance",
                             "elevation", "displacement", "fit" })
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
}

void TestOrmixScore::csvQuoting()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    QCOMPARE(csvField(text), field);
}

ORMIX_TEST_MAIN(TestOrmixScore)
#include "test_ormix_score.moc"
