// The program's text files: Windows-1250 lines with CR LF, and writes that
// never leave a half-written file behind.
#include "common/errors.h"
#include "common/file_reader.h"
#include "common/file_writer.h"
#include "common/windows1250.h"
#include "test_files.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TextFileTest : public QObject {
    Q_OBJECT
private slots:
    void splitsLines_data();
    void splitsLines();
    void encodesWindows1250();
    void windows1250TableAgreesWithTheConverter();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writeErrorsSayWhy_data();
    void writeErrorsSayWhy();
    void readErrors_data();
    void readErrors();
    void createNewNeverReplaces_data();
    void createNewNeverReplaces();
    void createNewRaceHasOneWinner();
    void renameWithoutReplacing();
    void replaceLeavesWhatIsNotAFile_data();
    void replaceLeavesWhatIsNotAFile();
    void replaceGoesThroughALink();
    void nameThatIsNotUtf8();
};

// Each of CR LF, LF and CR ends a line. A last line without an end still counts. Empty input gives
// no lines, and a lone line end gives one empty line.
void TextFileTest::splitsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList { "a", "b" };
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList { "a", "b" };
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QStringList { "a", "b", "c", "d" };
    QTest::newRow("blank line inside") << QByteArray("a\r\n\r\nb\r\n") << QStringList { "a", "", "b" };
    QTest::newRow("no final end") << QByteArray("a\r\nb") << QStringList { "a", "b" };
    QTest::newRow("empty") << QByteArray() << QStringList {};
    QTest::newRow("one line end") << QByteArray("\r\n") << QStringList { "" };
    // Checks that bytes above 127 go through the program's Windows-1250 table, not Latin-1.
    QTest::newRow("accents") << QByteArray("\xF5\xFB\xD5\xDB \xE1\xE9\r\n")
                             << QStringList { QStringLiteral("őűŐŰ áé") };
}

void TextFileTest::splitsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(splitLines(decode1250(bytes)), lines);
}

void TextFileTest::encodesWindows1250()
{
    const QString text = QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ");
    QCOMPARE(decode1250(encode1250(text)), text);
    QVERIFY(fitsWindows1250(text));
    QVERIFY(!fitsWindows1250(QStringLiteral("Ǆ €? ✓")));
    QVERIFY(!fitsWindows1250(QStringLiteral("日本")));
    // By default every line, the last included, ends in CR LF. Passing false drops only the final
    // end.
    QCOMPARE(joinLines({ QStringLiteral("ő"), QString() }), QByteArray("\xF5\r\n\r\n"));
    QCOMPARE(joinLines({ QStringLiteral("a"), QStringLiteral("b") }, false), QByteArray("a\r\nb"));
}

void TextFileTest::windows1250TableAgreesWithTheConverter()
{
    // The program's own table reads every byte as the system's converter
    // does, and a character fits exactly when that converter takes it to a
    // byte and back unchanged.
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        QSKIP("no Windows-1250 converter to compare with");
    // Every byte value from 0 to 255, decoded at once and compared with the system converter.
    QByteArray every(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        every[b] = char(b);
    QCOMPARE(decode1250(every), decoder.decode(every));
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QString c { QChar(char16_t(u)) };
        // A fresh stateless encoder for each character, so an error flag from one character cannot
        // carry over to the next.
        QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(c);
        const bool roundTrip = !encoder.hasError() && QStringDecoder("windows-1250").decode(bytes) == c;
        if (fitsWindows1250(c) != roundTrip)
            QFAIL(qPrintable(QStringLiteral("U+%1 fits: %2").arg(quint32(u), 4, 16, QLatin1Char('0')).arg(!roundTrip)));
    }
    QVERIFY(!fitsWindows1250(QString::fromUtf8("Ödön 😀")));
    // Empty text fits, since it has no character that could fail.
    QVERIFY(fitsWindows1250(QString()));
}

void TextFileTest::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("message");
    QTest::newRow("whole-file access") << int(FileErrorStyle::InOut) << "Disk full";
    QTest::newRow("stream access") << int(FileErrorStyle::Stream) << "Cannot create file %1";
}

// The same failed write is tried with both error styles. Only the stream style names the file,
// which is why the message is filled with the path.
void TextFileTest::failedWriteKeepsOldFile()
{
    QFETCH(int, style);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.txt"));
    writeTestFile(path, "régi tartalom\r\n");
    const QByteArray before = readTestFile(path);
    QString caught;
    {
        // The limit holds only inside this block, so the reads after it see the real disk.
        FileSizeLimit full(4); // the new text does not fit
        try {
            writeLines(path, { QStringLiteral("új, hosszabb tartalom") }, FileErrorStyle(style));
        } catch (const RuntimeError& error) {
            caught = error.message();
        }
    }
    QCOMPARE(caught, message.arg(nativePath(path)));
    QCOMPARE(readTestFile(path), before);
    // Only the original name remains, so the failed write left no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("lista.txt") });
}

void TextFileTest::writeErrorsSayWhy_data()
{
    QTest::addColumn<QString>("target"); // under the temporary folder
    QTest::addColumn<int>("sizeLimit");  // -1: none
    QTest::addColumn<QString>("message");
    // 256 bytes is one more than the 255-byte name limit of common Linux file systems.
    QTest::newRow("name too long") << QString(256, QLatin1Char('a')) << -1 << "Invalid file name";
    QTest::newRow("folder in the way") << "mappa" << -1 << "File access denied";
    QTest::newRow("file in the way of the folder") << "fajl/lista.txt" << -1 << "Path not found";
    QTest::newRow("missing folder") << "nincs/lista.txt" << -1 << "Path not found";
    QTest::newRow("disk full midway") << "lista.txt" << 4 << "Disk full";
    QTest::newRow("disk full at once") << "lista.txt" << 0 << "Disk full";
}

void TextFileTest::writeErrorsSayWhy()
{
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The folder named mappa and the file named fajl are what the "in the way" rows aim at.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mappa")));
    writeTestFile(dir.filePath(QStringLiteral("fajl")), "x");
    const QString path = dir.filePath(target);
    QString caught;
    {
        // Empty unless the row sets a limit, so rows with -1 write to an unlimited disk.
        std::optional<FileSizeLimit> full;
        if (sizeLimit >= 0)
            full.emplace(sizeLimit);
        try {
            writeLines(path, { QStringLiteral("új tartalom") }, FileErrorStyle::InOut);
        } catch (const InOutError& error) {
            caught = error.message();
        }
    }
    QCOMPARE(caught, message);
    // Hidden entries are listed too, so a leftover temporary file starting with a dot would still
    // fail the check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList { QStringLiteral("fajl"), QStringLiteral("mappa") }));
}

void TextFileTest::readErrors_data()
{
    QTest::addColumn<QString>("kind"); // what stands at the path (see makeHostileEntry)
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("message"); // empty: read whole
    const int inOut = int(FileErrorStyle::InOut);
    const int stream = int(FileErrorStyle::Stream);
    QTest::newRow("missing, whole-file access") << "missing" << inOut << "File not found";
    QTest::newRow("missing, stream access") << "missing" << stream << "Cannot open file %1";
    QTest::newRow("folder, whole-file access") << "folder" << inOut << "File access denied";
    QTest::newRow("folder, stream access") << "folder" << stream << "Cannot open file %1";
    // Never waited for, never read without end, whatever the access.
    QTest::newRow("FIFO") << "fifo" << inOut << "Cannot open file %1: not a regular file";
    QTest::newRow("link to /dev/zero") << "zero link" << stream << "Cannot open file %1: not a regular file";
    QTest::newRow("link loop") << "link loop" << stream << "Cannot open file %1: link loop";
    QTest::newRow("200 MiB") << "200 MiB" << inOut << "Cannot open file %1: file too large";
    QTest::newRow("one byte above the limit") << "limit+1" << stream << "Cannot open file %1: file too large";
    // A file of exactly the limit is read whole. The readLines check expects it to come back as
    // one line.
    QTest::newRow("exactly the limit") << "limit" << inOut << QString();
}

void TextFileTest::readErrors()
{
    QFETCH(QString, kind);
    QFETCH(int, style);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nincs.txt"));
    if (kind != QLatin1String("missing"))
        makeHostileEntry(path, kind);
    // When readFileBytes fails, readLines must fail with the identical message. If either one
    // accepted the entry, the other would be checked against it.
    try {
        const QByteArray bytes = readFileBytes(path, FileErrorStyle(style));
        QVERIFY2(message.isEmpty(), "no error");
        QCOMPARE(bytes.size(), ReadLimit);
        QCOMPARE(readLines(path, FileErrorStyle(style)).size(), 1);
    } catch (const RuntimeError& error) {
        QCOMPARE(error.message(), message.arg(nativePath(path)));
        // The same failure for the line reader every list and text goes through.
        try {
            readLines(path, FileErrorStyle(style));
            QFAIL("readLines read what readFileBytes refused");
        } catch (const RuntimeError& again) {
            QCOMPARE(again.message(), error.message());
        }
    }
}

void TextFileTest::createNewNeverReplaces_data()
{
    QTest::addColumn<QString>("inTheWay"); // "": the name is free; else see makeHostileEntry, or "file"
    QTest::addColumn<int>("sizeLimit");    // -1: none
    QTest::addColumn<QString>("error");    // "": made
    QTest::newRow("free name") << "" << -1 << "";
    QTest::newRow("another file") << "file" << -1 << "taken";
    // A dangling link counts as taken, so creating the file never follows it to make its target.
    QTest::newRow("a link that leads nowhere") << "dangling link" << -1 << "taken";
    QTest::newRow("a folder") << "folder" << -1 << "taken";
    QTest::newRow("disk full") << "" << 8 << "Disk full";
}

void TextFileTest::createNewNeverReplaces()
{
    QFETCH(QString, inTheWay);
    QFETCH(int, sizeLimit);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KOVACS.orx"));
    if (inTheWay == QLatin1String("file"))
        writeTestFile(path, "a colleague's examination\r\n");
    else if (!inTheWay.isEmpty())
        makeHostileEntry(path, inTheWay);
    const QByteArray before = readTestFile(path);
    // QDir::System is needed for broken links and FIFOs to be listed at all, so the later
    // comparison sees them.
    const QStringList entriesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const QByteArray mine = "my examination\r\n";
    QString caught;
    {
        std::optional<FileSizeLimit> full;
        if (sizeLimit >= 0)
            full.emplace(sizeLimit);
        try {
            writeFileBytes(path, mine, FileErrorStyle::InOut, WriteMode::CreateNew);
        } catch (const NameTakenError& taken) {
            QCOMPARE(taken.path(), path);
            caught = QStringLiteral("taken");
        } catch (const RuntimeError& failure) {
            caught = failure.message();
        }
    }
    QCOMPARE(caught, error);
    if (error.isEmpty()) {
        QCOMPARE(readTestFile(path), mine);
        // Readable as any file the user makes, not private as a temporary one.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 0777), int(0666 & ~mask));
    } else {
        QCOMPARE(readTestFile(path), before);
    }
    // No temporary file is left beside it.
    const QStringList expected = error.isEmpty() ? QStringList { QStringLiteral("KOVACS.orx") } : entriesBefore;
    // On failure the folder must look exactly as before, entries in the way included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), expected);
}

void TextFileTest::createNewRaceHasOneWinner()
{
    // Processes that make the same name at the same moment, round after
    // round: exactly one makes it, and the file is that one's.
    constexpr int Writers = 4;
    constexpr int Rounds = 25;
    QTemporaryDir dir;
    for (int round = 0; round < Rounds; ++round) {
        const QString path = dir.filePath(QStringLiteral("SAME%1.orx").arg(round));
        int go[2];
        // The pipe is a start gate. Each child blocks reading it until the parent closes the write
        // end, and the resulting end of file releases all children together.
        QCOMPARE(::pipe(go), 0);
        pid_t children[Writers];
        for (int w = 0; w < Writers; ++w) {
            children[w] = ::fork();
            if (children[w] == 0) {
                ::close(go[1]);
                char c;
                (void)::read(go[0], &c, 1); // all start together
                try {
                    writeFileBytes(path, QByteArray("writer ") + char('0' + w), FileErrorStyle::InOut, WriteMode::CreateNew);
                    ::_exit(0);
                } catch (const NameTakenError&) {
                    ::_exit(1);
                } catch (...) {
                    ::_exit(2);
                }
            }
        }
        ::close(go[0]);
        ::close(go[1]); // end of file: every writer goes
        int made = -1, madeCount = 0, takenCount = 0;
        for (int w = 0; w < Writers; ++w) {
            int status = 0;
            ::waitpid(children[w], &status, 0);
            // A child killed by a signal fails the round instead of being counted as neither made
            // nor taken.
            QVERIFY(WIFEXITED(status));
            if (WEXITSTATUS(status) == 0) {
                made = w;
                ++madeCount;
            } else if (WEXITSTATUS(status) == 1) {
                ++takenCount;
            }
        }
        QCOMPARE(madeCount, 1);
        QCOMPARE(takenCount, Writers - 1);
        // The file's content names the writer that won, so the winner's bytes were not mixed with
        // or replaced by a loser's.
        QCOMPARE(readTestFile(path), QByteArray("writer ") + char('0' + made));
    }
    // Exactly one file per round, and no temporary left by any writer.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), Rounds);
}

void TextFileTest::renameWithoutReplacing()
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("folyamatban.orx"));
    // The target already exists, so the rename must throw NameTakenError and leave both files as
    // they were.
    const QString to = dir.filePath(QStringLiteral("folyamatban-20261213-101500.hibas"));
    writeTestFile(from, "cut sh");
    writeTestFile(to, "set aside before");
    try {
        ::renameWithoutReplacing(from, to);
        QFAIL("a taken name was replaced");
    } catch (const NameTakenError&) {
    }
    QCOMPARE(readTestFile(from), QByteArray("cut sh"));
    QCOMPARE(readTestFile(to), QByteArray("set aside before"));

    // Once the taken name is removed, the same rename succeeds and the source name is gone.
    QVERIFY(QFile::remove(to));
    ::renameWithoutReplacing(from, to);
    QVERIFY(!QFileInfo::exists(from));
    QCOMPARE(readTestFile(to), QByteArray("cut sh"));

    // A folder in the file's place moves the same way.
    QVERIFY(QDir().mkpath(from));
    const QString folderTarget = dir.filePath(QStringLiteral("masik.hibas"));
    ::renameWithoutReplacing(from, folderTarget);
    QVERIFY(QFileInfo(folderTarget).isDir());
    QVERIFY(!QFileInfo::exists(from));
}

namespace {

// What the entry at the name is: its type bits, and for a link where it leads.
QString entryKind(const QString& path)
{
    struct stat status;
    // lstat, not stat, so a link is reported as a link instead of as what it points to.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("none");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link to ") + QFile::symLinkTarget(path);
    // The type bits in octal. For example, a regular file's S_IFREG gives "100000".
    return QString::number(status.st_mode & S_IFMT, 8);
}

} // namespace

void TextFileTest::replaceLeavesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");    // see makeHostileEntry
    // With meanwhile set, the write begins over a regular file, and that file is swapped for the
    // odd entry before commit.
    QTest::addColumn<bool>("meanwhile"); // put there after the write began, over a file
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo" << false << "not a regular file";
    QTest::newRow("FIFO put there meanwhile") << "fifo" << true << "not a regular file";
    QTest::newRow("link to /dev/zero") << "zero link" << false << "not a regular file";
    QTest::newRow("link to /dev/zero put there meanwhile") << "zero link" << true << "not a regular file";
    QTest::newRow("folder put there meanwhile") << "folder" << true << "File access denied";
}

void TextFileTest::replaceLeavesWhatIsNotAFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, meanwhile);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jelentes.pdf"));
    if (meanwhile) {
        writeTestFile(path, "earlier");
    } else {
        makeHostileEntry(path, kind);
    }
    // Both replace modes must refuse. In a meanwhile row only the first pass swaps the entry,
    // because by the second pass the odd entry is already there and is no longer a regular file.
    for (const WriteMode mode : { WriteMode::ReplaceSynced, WriteMode::ReplaceUnsynced }) {
        AtomicWrite file(QFile::encodeName(path), mode);
        QVERIFY(file.begin());
        QVERIFY(file.write("new"));
        if (meanwhile && entryKind(path) == QString::number(S_IFREG, 8)) {
            QVERIFY(QFile::remove(path));
            makeHostileEntry(path, kind);
        }
        const QString before = entryKind(path);
        QVERIFY(!file.commit());
        // A folder in the way fails for another cause than NotRegular, so it is compared as the
        // plain access-denied message.
        QCOMPARE(file.error() == AtomicWrite::NotRegular ? file.reason() : QStringLiteral("File access denied"), reason);
        // The failed commit must leave the entry exactly as it found it, link targets included.
        QCOMPARE(entryKind(path), before);
    }
    // The whole-file writer says the same, and waits on no FIFO.
    try {
        writeFileBytes(path, "new", FileErrorStyle::InOut);
        QFAIL("a node that is not a file was replaced");
    } catch (const InOutError& error) {
        QCOMPARE(error.message(), reason);
    }
    // Only the one entry remains, so neither mode nor the whole-file writer left a temporary
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
             QStringList { QStringLiteral("jelentes.pdf") });
}

void TextFileTest::replaceGoesThroughALink()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lista.txt"));
    const QString link = dir.filePath(QStringLiteral("hivatkozas.txt"));
    writeTestFile(file, "old");
    // Permissions are set to 0640 so that the check after the write can see they were carried over
    // to the replaced file.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(QFile::link(file, link));
    // The write goes through the link: the target gets the new bytes and the link itself stays a
    // link.
    writeFileBytes(link, "new", FileErrorStyle::InOut);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readTestFile(file), QByteArray("new"));
    // A replaced file keeps the permissions it had.
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
    QCOMPARE(int(status.st_mode & 0777), 0640);
    // Still only the file and its link, with no temporary beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden).size(), 2);
}

void TextFileTest::nameThatIsNotUtf8()
{
    QTemporaryDir dir;
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so the name cannot be decoded as UTF-8
    // text.
    const QByteArray name = QFile::encodeName(dir.path()) + "/h-\xff\xfe.pdf";
    // The second ReplaceSynced replaces the first file. CreateNew then finds the name taken and
    // must throw at commit.
    for (const WriteMode mode : { WriteMode::ReplaceSynced, WriteMode::ReplaceSynced, WriteMode::CreateNew }) {
        AtomicWrite file(name, mode);
        QVERIFY(file.begin());
        QVERIFY(file.write(mode == WriteMode::CreateNew ? "third" : "written"));
        if (mode == WriteMode::CreateNew) {
            QVERIFY_THROWS_EXCEPTION(NameTakenError, file.commit());
        } else {
            QVERIFY(file.commit());
        }
    }
    // The name is the bytes given, and nothing else was made.
    struct stat status;
    QCOMPARE(::stat(name.constData(), &status), 0);
    // Seven bytes is the length of "written", so the third write did not land.
    QCOMPARE(qint64(status.st_size), qint64(7));
    QList<QByteArray> names;
    // The folder is read with plain readdir so the names come back as raw bytes, without Qt's name
    // decoding.
    if (DIR* folder = ::opendir(QFile::encodeName(dir.path()).constData())) {
        while (const dirent* entry = ::readdir(folder))
            if (entry->d_name[0] != '.')
                names.append(entry->d_name);
        ::closedir(folder);
    }
    QCOMPARE(names, QList<QByteArray> { QByteArray("h-\xff\xfe.pdf") });
    // The file is removed by its raw name before the temporary folder's cleanup runs.
    QCOMPARE(::unlink(name.constData()), 0);
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "test_text_file.moc"
