// What the tools do with input that could be taken silently: a path given
// twice, a course over several subjects, text a spreadsheet would run, an
// empty folder; and that standard error carries only the tools' own words,
// with no XDG_RUNTIME_DIR as under cron.
#include "test_files.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

const QString Score = QStringLiteral(ORMIX_SCORE_BIN);
const QString Report = QStringLiteral(ORMIX_REPORT_BIN);

} // namespace

class TestToolInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void inputSaid_data();
    void inputSaid();

private:
    QTemporaryDir m_dir;
};

// a/: two files whose topics begin as formulas; c/: two examinations of K
// and one of L; empty/: nothing.
void TestToolInput::initTestCase()
{
    // Splitting on '\n' leaves each line's trailing '\r' in place, so the two replaced lines get
    // it back. The fixture must have at least six lines, or l[5] is out of range.
    QList<QByteArray> lines = readTestFile(fixturePath(QStringLiteral("score/KOVACS.orx"))).split('\n');
    // Each call copies the shared lines into l, so every written file starts from the unchanged
    // fixture and differs only in its date and topic.
    const auto write = [&](const QString& name, const QByteArray& topic, const QByteArray& date) {
        QList<QByteArray> l = lines;
        l[2] = date + '\r';
        l[5] = topic + '\r';
        writeTestFile(m_dir.filePath(name), l.join('\n'));
    };
    // mkdir fails on an existing folder. m_dir is fresh, so a failure here means the folder could
    // not be made.
    for (const char* folder : { "a", "c", "empty" })
        QVERIFY(QDir(m_dir.path()).mkdir(QLatin1String(folder)));
    // These topics begin with '=' and '@'. The formula rows expect them in the output with a
    // leading apostrophe and in quotes, for example "'=1+2".
    write(QStringLiteral("a/A1.orx"), "=1+2", "2024.01.02.");
    write(QStringLiteral("a/A2.orx"), "@SUM(1)", "2024.01.03.");
    // K.orx and K.or1 share the code K and L.orx has another, which is where the expected count "K
    // (2), L (1)" comes from.
    write(QStringLiteral("c/K.orx"), "x", "2024.01.02.");
    write(QStringLiteral("c/K.or1"), "x", "2024.02.02.");
    write(QStringLiteral("c/L.orx"), "x", "2024.03.02.");
    // The measures file names A1 and A2. Only the empty-folder row uses it, where no archive is
    // read at all.
    writeTestFile(m_dir.filePath(QStringLiteral("m.csv")), "code,d\r\nA1,1\r\nA2,2\r\n");
}

void TestToolInput::inputSaid_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");     // the whole of standard error
    QTest::addColumn<QByteArray>("outHas");  // in standard output, if not empty
    const QByteArray twice = "ormix-score: a/A1.orx: given more than once; read once\n";
    // inputSaid checks that this row appears exactly once in standard output, so the duplicated
    // path yields one row, not two.
    QTest::newRow("file twice, per file") << Score << QStringList { "a/A1.orx", "a/A1.orx" } << 0 << twice
                                          << QByteArray("\r\na/A1.orx,A1,");
    // "a" and "./a/" differ as text but name the same folder. The message quotes the later
    // spelling.
    QTest::newRow("folder twice, groups") << Score << QStringList { "--groups", "--seed", "1", "a", "./a/" } << 0
                                          << QByteArray("ormix-score: ./a/: given more than once; read once\n")
                                          << QByteArray("\r\nall,2,");
    QTest::newRow("file twice, report") << Report << QStringList { "-o", "r.pdf", "a/A1.orx", "a/A1.orx" } << 0
                                        << QByteArray("ormix-report: a/A1.orx: given more than once; read once\n")
                                        << QByteArray();
    // With --by topic the group label is the topic itself, so the formula text appears as a label,
    // escaped.
    QTest::newRow("formula, groups")
        << Score << QStringList { "--groups", "--by", "topic", "--seed", "1", "a" } << 0 << QByteArray()
        << QByteArray("\r\n\"'=1+2\",1,");
    QTest::newRow("formula, per file") << Score << QStringList { "a" } << 0 << QByteArray() << QByteArray(",\"'@SUM(1)\",");
    // Status 2 with that message means nothing is produced. Adding --any-subject in the next row
    // turns the same folder into a success.
    QTest::newRow("course of two subjects") << Report << QStringList { "--course", "-o", "k.pdf", "c" } << 2
                                            << QByteArray("ormix-report: the files are of 2 subjects, by their codes: K (2), "
                                                          "L (1); give one subject's files, or --any-subject\n")
                                            << QByteArray();
    QTest::newRow("course, any subject") << Report << QStringList { "--course", "--any-subject", "-o", "k.pdf", "c" } << 0
                                         << QByteArray() << QByteArray();
    QTest::newRow("course of one subject") << Report << QStringList { "--course", "-o", "k.pdf", "c/K.orx", "c/K.or1" }
                                           << 0 << QByteArray() << QByteArray();
    // Each tool puts its own name in front of this shared ending.
    const QByteArray nothing = ": no archive file could be read; nothing written\n";
    QTest::newRow("empty, score groups") << Score << QStringList { "--groups", "--seed", "1", "empty" } << 2
                                         << "ormix-score" + nothing << QByteArray();
    QTest::newRow("empty, score measures") << Score << QStringList { "--measures", "m.csv", "--seed", "1", "empty" } << 2
                                           << "ormix-score" + nothing << QByteArray();
    QTest::newRow("empty, report groups") << Report << QStringList { "--groups", "--seed", "1", "-o", "g.pdf", "empty" }
                                          << 2 << "ormix-report" + nothing << QByteArray();
    QTest::newRow("empty, report course") << Report << QStringList { "--course", "-o", "g.pdf", "empty" } << 2
                                          << "ormix-report" + nothing << QByteArray();
    QTest::newRow("empty, report") << Report << QStringList { "-o", "g.pdf", "empty" } << 2 << "ormix-report" + nothing
                                   << QByteArray();
}

void TestToolInput::inputSaid()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, outHas);
    QProcess process;
    // Removing both variables copies a cron-like environment. Standard error is compared whole, so
    // any warning about the missing runtime folder would fail the row.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    process.start(tool, arguments);
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    // The comparison is exact, so an empty err means the tool must print nothing at all on
    // standard error.
    QCOMPARE(process.readAllStandardError(), err);
    QCOMPARE(process.exitCode(), status);
    // An empty outHas leaves standard output unchecked, as for every report row.
    if (!outHas.isEmpty()) {
        QVERIFY2(out.contains(outHas), out.constData());
        QCOMPARE(out.count(outHas), 1);
    }
}

// The test itself runs with a core application only, so it needs no display.
QTEST_GUILESS_MAIN(TestToolInput)
#include "test_tool_input.moc"
