// What ormix-score and ormix-report share: one command-line convention, one
// reading of archive folders and of the files named, one answer to an output
// that cannot or must not be written.
#include "common/version.h"
#include "pdf_text.h"
#include "test_files.h"
#include "tool_run.h"

#include <QDir>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString Score = QStringLiteral(ORMIX_SCORE_BIN);
const QString Report = QStringLiteral(ORMIX_REPORT_BIN);

// The tool's arguments for reading `paths`, its output (if a file) in `out`.
QStringList toolArguments(const QString& tool, const QStringList& paths, const QString& out)
{
    return tool == Report ? QStringList { QStringLiteral("-o"), out } + paths : paths;
}

// How many archive files the run read: table rows or PDF pages.
int readCount(const QString& tool, const ToolRun& run, const QString& out)
{
    if (tool == Score)
        return int(run.out.count('\n')) - 1;
    return QFile::exists(out) ? pdfPageCount(out) : 0;
}

// The lines a tool writes about entries it skips, without its name.
QStringList skippedLines(const QString& tool, const QByteArray& err)
{
    QStringList lines;
    const QString prefix = QFileInfo(tool).fileName() + QStringLiteral(": ");
    for (const QString& line : QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(prefix) && !line.contains(QLatin1String("nothing written")))
            lines.append(line.mid(prefix.size()));
    }
    return lines;
}

// The tool run by the shell on `arguments` and one more PATH given as
// bytes (QProcess passes only text), printf making them from octal escapes.
ToolRun runToolWithBytes(const QString& tool, const QStringList& arguments, const QByteArray& path, const QString& folder)
{
    QString octal;
    for (const char c : path)
        octal += QStringLiteral("\\%1").arg(uchar(c), 3, 8, QLatin1Char('0'));
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), QStringList { QStringLiteral("-c"),
                                                           QStringLiteral("exec \"$0\" \"$@\" \"$(printf '%1')\"").arg(octal), tool }
                                                 + arguments);
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(tool));
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

// What stands at a *.or? name of the hostile folder, and what both tools say
// of it, found in the folder and named on the command line; an empty reason:
// read.
struct HostileEntry {
    const char* name;  // the bytes
    const char* shown; // as the tools show it
    const char* kind;  // see makeHostileEntry; "not UTF-8": a valid archive under that name
    const char* inFolder;
    const char* named; // null: not named on the command line
};
const HostileEntry HostileEntries[] = {
    { "b-fifo.orx", "b-fifo.orx", "fifo", "not a regular file", "not a regular file" },
    { "c-dangling.orx", "c-dangling.orx", "dangling link", "dangling link", "File not found" },
    { "d-loop.orx", "d-loop.orx", "link loop", "link loop", "link loop" },
    { "e-zero.orx", "e-zero.orx", "zero link", "not a regular file", "not a regular file" },
    { "f-folder.orx", "f-folder.orx", "folder", "not a regular file", nullptr }, // named: a folder to list
    { "g-large.orx", "g-large.orx", "limit+1", "file too large", "file too large" },
    { "h-\xff\xfe.orx", "h-\\xff\\xfe.orx", "not UTF-8", "", "" },
};

} // namespace

// The report fixture under `count` names in `folder` (one name given twice
// would be read once).
QStringList sameFileNames(const QString& folder, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1/abc%2.orx").arg(folder).arg(i);
        if (!QFile::copy(fixturePath(QStringLiteral("report/ABC.orx")), name))
            qFatal("cannot copy to %s", qPrintable(name));
        names.append(name);
    }
    return names;
}

class TestToolCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hostileFolder_data();
    void hostileFolder();
    void commandLine_data();
    void commandLine();
    void outputRefused_data();
    void outputRefused();
    void reportToStandardOutput();
    void outputTurnedIntoAFifoMeanwhile();
    void outputNameThatIsNotUtf8();
    void fileSizeLimit_data();
    void fileSizeLimit();

private:
    QTemporaryDir m_dir;
    QString m_folder; // a valid archive and every hostile entry
};

void TestToolCommands::initTestCase()
{
    m_folder = m_dir.filePath(QStringLiteral("hostile"));
    const QByteArray archive = readTestFile(fixturePath(QStringLiteral("report/ABC.orx")));
    writeTestFile(m_folder + QStringLiteral("/a.orx"), archive);
    for (const HostileEntry& entry : HostileEntries) {
        if (QByteArray(entry.kind) == "not UTF-8") {
            const QByteArray local = QFile::encodeName(m_folder) + '/' + entry.name;
            FILE* file = std::fopen(local.constData(), "wb");
            QVERIFY(file && std::fwrite(archive.constData(), 1, size_t(archive.size()), file) == size_t(archive.size()));
            QCOMPARE(std::fclose(file), 0);
        } else {
            makeHostileEntry(m_folder + QLatin1Char('/') + QString::fromUtf8(entry.name), QString::fromUtf8(entry.kind));
        }
    }
}

void TestToolCommands::hostileFolder_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("ormix-score") << Score;
    QTest::newRow("ormix-report") << Report;
}

void TestToolCommands::hostileFolder()
{
    QFETCH(QString, tool);
    // The folder: every entry read or named with its reason, in the
    // listing's order; the valid archive under a name that is not UTF-8 too.
    QStringList named;
    int read = 1;
    for (const HostileEntry& entry : HostileEntries) {
        if (*entry.inFolder)
            named.append(QStringLiteral("hostile/%1: %2").arg(QString::fromUtf8(entry.shown), QString::fromUtf8(entry.inFolder)));
        else
            ++read;
    }
    const QString out = m_dir.filePath(QStringLiteral("out"));
    QFile::remove(out);
    const ToolRun run = runTool(tool, toolArguments(tool, { QStringLiteral("hostile") }, out), m_dir.path());
    QCOMPARE(skippedLines(tool, run.err), named);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readCount(tool, run, out), read);

    // Each entry named on the command line after the valid archive, as the
    // system's bytes.
    for (const HostileEntry& entry : HostileEntries) {
        if (!entry.named)
            continue;
        QFile::remove(out);
        const ToolRun one = runToolWithBytes(tool, toolArguments(tool, { QStringLiteral("hostile/a.orx") }, out),
                                         "hostile/" + QByteArray(entry.name), m_dir.path());
        const bool skipped = *entry.named;
        QCOMPARE(skippedLines(tool, one.err),
                 skipped ? QStringList { QStringLiteral("hostile/%1: %2").arg(QString::fromUtf8(entry.shown), QString::fromUtf8(entry.named)) }
                         : QStringList());
        QCOMPARE(one.exitCode, skipped ? 1 : 0);
        QCOMPARE(readCount(tool, one, out), skipped ? 1 : 2);
    }
}

void TestToolCommands::commandLine_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("ormix-score") << Score;
    QTest::newRow("ormix-report") << Report;
}

void TestToolCommands::commandLine()
{
    QFETCH(QString, tool);
    const QString name = QFileInfo(tool).fileName();
    const QString out = m_dir.filePath(QStringLiteral("out"));
    QFile::remove(out);

    const ToolRun version = runTool(tool, { QStringLiteral("--version") }, m_dir.path());
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, (name + QStringLiteral(" " ORMIX_VERSION "\n")).toUtf8());

    // An unknown option: the usage and the option on standard error,
    // nothing on standard output, nothing written.
    const ToolRun bogus = runTool(tool, toolArguments(tool, { QStringLiteral("--bogus"), QStringLiteral("hostile/a.orx") }, out),
                              m_dir.path());
    QCOMPARE(bogus.exitCode, 2);
    QCOMPARE(bogus.out, QByteArray());
    QVERIFY2(bogus.err.startsWith("Usage: " + name.toUtf8() + ' '), bogus.err);
    QVERIFY2(bogus.err.contains("bogus"), bogus.err);
    QVERIFY(!QFile::exists(out));

    // After "--" an argument that looks like an option is a PATH.
    const ToolRun ended = runTool(tool, toolArguments(tool, { QStringLiteral("hostile/a.orx"), QStringLiteral("--"), QStringLiteral("-h") }, out),
                              m_dir.path());
    QCOMPARE(skippedLines(tool, ended.err), QStringList { QStringLiteral("-h: File not found") });
    QCOMPARE(ended.exitCode, 1);
    QCOMPARE(readCount(tool, ended, out), 1);
}

void TestToolCommands::outputRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device node") << "device";
    QTest::newRow("link to a device node") << "device link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("dangling link") << "dangling link";
}

void TestToolCommands::outputRefused()
{
    QFETCH(QString, kind);
    // Made in a temporary folder, never under /dev.
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("null-like"));
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    const QByteArray local = QFile::encodeName(target);
    if (kind.startsWith(QLatin1String("device"))) {
        // The numbers of /dev/null: harmless if anything did write to it.
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("cannot make a device node here");
        if (kind == QLatin1String("device"))
            QVERIFY(QFile::rename(device, target));
        else
            QVERIFY(QFile::link(device, target));
    } else {
        makeHostileEntry(target, kind);
    }
    struct stat before;
    QCOMPARE(::lstat(local.constData(), &before), 0);

    const ToolRun run = runTool(Report, { QStringLiteral("-o"), target, fixturePath(QStringLiteral("report/ABC.orx")) }, dir.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("ormix-report: %1: not a regular file\n").arg(target));
    struct stat after;
    QCOMPARE(::lstat(local.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(after.st_size, before.st_size);
    // Nothing written beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
             kind == QLatin1String("device link") ? 2 : 1);
}

void TestToolCommands::reportToStandardOutput()
{
    QTemporaryDir dir;
    const ToolRun run = runTool(Report, { QStringLiteral("-o"), QStringLiteral("-"), fixturePath(QStringLiteral("report")) }, dir.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("%PDF-"));
    const QString pdf = dir.filePath(QStringLiteral("stdout.pdf"));
    writeTestFile(pdf, run.out);
    QCOMPARE(pdfPageCount(pdf), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("stdout.pdf") });

    // A link to a regular file is written through; the link stays.
    const QString target = dir.filePath(QStringLiteral("target.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    writeTestFile(target, "earlier");
    QVERIFY(QFile::link(target, link));
    const ToolRun linked = runTool(Report, { QStringLiteral("-o"), link, fixturePath(QStringLiteral("report/ABC.orx")) }, dir.path());
    QCOMPARE(linked.exitCode, 0);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(pdfPageCount(target), 1);
}

void TestToolCommands::outputTurnedIntoAFifoMeanwhile()
{
    // The output is a regular file when the report starts; while the pages
    // are painted (the tool stopped the moment its new file shows beside
    // the name) it is replaced by a FIFO, which the finished report must
    // leave alone.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    writeTestFile(target, "earlier");
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(Report, QStringList { QStringLiteral("-o"), target } + sameFileNames(dir.path(), 300));
    QVERIFY(process.waitForStarted());
    const auto besideTheName = [&] {
        return QDir(dir.path()).entryList({ QStringLiteral("out.pdf.*") }, QDir::Files | QDir::Hidden).size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(besideTheName() == 1 || process.state() == QProcess::NotRunning, 30000);
    QVERIFY2(process.state() == QProcess::Running && process.processId() > 0,
             "the report ended before its new file showed beside the name");
    QCOMPARE(::kill(pid_t(process.processId()), SIGSTOP), 0);
    QCOMPARE(besideTheName(), 1);
    QVERIFY(QFile::remove(target));
    makeHostileEntry(target, QStringLiteral("fifo"));
    QCOMPARE(::kill(pid_t(process.processId()), SIGCONT), 0);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(skippedLines(Report, process.readAllStandardError()),
             QStringList { QStringLiteral("%1: not a regular file").arg(target) });
    struct stat after;
    QCOMPARE(::lstat(QFile::encodeName(target).constData(), &after), 0);
    QVERIFY(S_ISFIFO(after.st_mode));
    QCOMPARE(besideTheName(), 0);
}

void TestToolCommands::outputNameThatIsNotUtf8()
{
    // The name's bytes are the file's name, not a decoded copy of them.
    QTemporaryDir dir;
    const QByteArray name = "jelent\xe9s-\xff.pdf";
    const ToolRun run = runToolWithBytes(Report, { fixturePath(QStringLiteral("report/ABC.orx")), QStringLiteral("-o") }, name,
                                     dir.path());
    QCOMPARE(run.exitCode, 0);
    const QByteArray local = QFile::encodeName(dir.path()) + '/' + name;
    struct stat status;
    QCOMPARE(::stat(local.constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    const QString copy = dir.filePath(QStringLiteral("copy.pdf"));
    QCOMPARE(::link(local.constData(), QFile::encodeName(copy).constData()), 0);
    QCOMPARE(pdfPageCount(copy), 1);
    QCOMPARE(::unlink(local.constData()), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
             QStringList { QStringLiteral("copy.pdf") });
}

void TestToolCommands::fileSizeLimit_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("ormix-score") << Score;
    QTest::newRow("ormix-report") << Report;
}

void TestToolCommands::fileSizeLimit()
{
    QFETCH(QString, tool);
    // Output larger than the limit: 300 copies of one archive file.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    writeTestFile(out, "earlier");
    QTemporaryDir names;
    const QStringList paths = sameFileNames(names.path(), 300);
    QProcess process;
    process.setWorkingDirectory(dir.path());
    if (tool == Score)
        process.setStandardOutputFile(out);
    process.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit size {};
        getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = 16 * 1024;
        setrlimit(RLIMIT_FSIZE, &size);
    });
    process.start(tool, toolArguments(tool, paths, out));
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit); // not killed by the signal
    QCOMPARE(process.exitCode(), 2);
    QVERIFY2(process.readAllStandardError().contains(": File too large\n"), "no \"File too large\"");
    if (tool == Report)
        QCOMPARE(readTestFile(out), QByteArray("earlier"));
}

QTEST_GUILESS_MAIN(TestToolCommands)
#include "test_tool_commands.moc"
