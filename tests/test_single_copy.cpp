// One running program per install folder: a second start hands its file to
// the copy that holds the install folder's lock, touches nothing else there
// and ends; the running copy opens the file when it may.
#include "drive_widgets.h"
#include "test_program.h"

#include "app/single_copy.h"
#include "common/text_file.h"
#include "subject/personal_data_dialog.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <csignal>

namespace {

// Every entry under the folder with its size, time and content.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = info.filePath() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ')
                        + QString::number(info.lastModified().toMSecsSinceEpoch());
        if (info.isFile())
            entry += QLatin1Char(' ')
                     + QString::fromLatin1(QCryptographicHash::hash(readTestFile(info.filePath()), QCryptographicHash::Sha1).toHex());
        entries << entry;
    }
    entries.sort();
    return entries;
}

// The program itself, started on the install folder; runs until it ends.
struct OrmixProcess {
    QProcess process;

    OrmixProcess(const QString& root, const QStringList& arguments, const QString& workingDir = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORMIX_HOME"), root);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        if (!workingDir.isEmpty())
            process.setWorkingDirectory(workingDir);
        process.start(QStringLiteral(ORMIX_BIN), arguments);
        if (!process.waitForStarted())
            qFatal("ormix did not start");
    }
    // Waits for the end while this process's events go on (the running copy
    // answers from them).
    bool ended(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(10);
        return process.state() == QProcess::NotRunning;
    }
};

QByteArray archiveOf(const QByteArray& name)
{
    return name + "\r\n1990.01.02\r\n2026.12.13\r\nDr. Vizsg\xe1l\xf3\r\n\r\nt\xe9ma\r\n1\r\n" + QByteArray(ItemCount, '1') + "\r\n";
}

// The test's copy is the first one: it holds the lock and listens.
struct FirstCopy {
    TestProgram tp;
    InstallFolderLock lock { tp.root() };
    HandOverServer server { tp.root() };

    FirstCopy()
    {
        if (!lock.acquire() || !server.listen())
            qFatal("the first copy could not take its install folder");
        QObject::connect(&server, &HandOverServer::arrived, tp.program.get(), &Program::handOver);
    }
    void trigger(const char* action) { tp.program->mainWindow->findChild<QAction*>(QLatin1String(action))->trigger(); }
};

void key(QWidget& window, Qt::Key k)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::simulateEvent(target, true, k, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(target, false, k, Qt::NoModifier, QString(), false);
}

} // namespace

class TestSingleCopy : public QObject {
    Q_OBJECT
private slots:
    void secondStartHandsItsFileOver();
    void fileHandedOverDuringTheQuestionnaire();
    void secondStartWithoutAnAnswer();
    void lockOfACopyThatDiedIsTakenOver();
};

void TestSingleCopy::secondStartHandsItsFileOver()
{
    FirstCopy first;
    first.tp.unlock();
    QTemporaryDir elsewhere;
    writeTestFile(elsewhere.filePath(QStringLiteral("VENDEG.orx")), archiveOf("Vend\xe9g Vera"));
    const QStringList before = snapshot(first.tp.root());

    // Named relative to the second copy's own folder.
    OrmixProcess second(first.tp.root(), { QStringLiteral("VENDEG.orx") }, elsewhere.path());
    QVERIFY(second.ended(10000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(second.process.readAllStandardError(), QByteArray());
    QCOMPARE(snapshot(first.tp.root()), before);

    // The first copy opens it as "Megnyit" would.
    QTRY_COMPARE(recordOf(*first.tp.program).personal.name, QStringLiteral("Vendég Vera"));
    QCOMPARE(first.tp.platform.modalShown, QStringList { QStringLiteral("SzemAd") });
    QCOMPARE(first.tp.program->mainWindow->windowTitle(),
             QDir::toNativeSeparators(elsewhere.filePath(QStringLiteral("VENDEG.orx"))));

    // A start without a file only brings the first copy to the front.
    OrmixProcess third(first.tp.root(), {});
    QVERIFY(third.ended(10000));
    QCOMPARE(third.process.exitCode(), 0);
    QTest::qWait(300);
    QCOMPARE(first.tp.platform.modalShown.size(), 1);
    QCOMPARE(snapshot(first.tp.root()), before);
}

void TestSingleCopy::fileHandedOverDuringTheQuestionnaire()
{
    FirstCopy first;
    first.tp.unlock();
    Program& p = *first.tp.program;
    QTemporaryDir elsewhere;
    const QString file = elsewhere.filePath(QStringLiteral("VENDEG.orx"));
    writeTestFile(file, archiveOf("Vend\xe9g Vera"));

    first.tp.platform.modalScripts.append([](QDialog& dialog) {
        PersonalData f;
        f.code = QStringLiteral("KOVACS");
        f.name = QStringLiteral("Kovács Éva");
        f.topic = QStringLiteral("pályaválasztás");
        static_cast<PersonalDataDialog&>(dialog).setFields(f);
    });
    first.trigger("UjVizsgalat");
    QByteArray keptWhileAnswering;
    int secondExit = -1;
    first.tp.platform.modalScripts.append([&](QDialog& q) {
        key(q, Qt::Key_Left);
        key(q, Qt::Key_Right);
        key(q, Qt::Key_Left);
        const QByteArray mine = readTestFile(first.tp.paths.recoveryFile());
        OrmixProcess second(first.tp.root(), { file });
        QVERIFY(second.ended(10000));
        secondExit = second.process.exitCode();
        QTest::qWait(300); // the first copy's turn to act on it
        // Not opened in front of the subject; the examination goes on.
        QCOMPARE(recordOf(p).personal.name, QStringLiteral("Kovács Éva"));
        QCOMPARE(readTestFile(first.tp.paths.recoveryFile()), mine);
        key(q, Qt::Key_Right);
        keptWhileAnswering = readTestFile(first.tp.paths.recoveryFile());
        QVERIFY(q.isVisible());
    });
    first.tp.platform.yesNoAnswers = { true }; // "Eldobja?" once it has closed
    first.trigger("Felvetel");
    QCOMPARE(secondExit, 0);
    // The recovery file holds the first copy's four answers only.
    const QStringList lines = splitLines(decode1250(keptWhileAnswering));
    QCOMPARE(lines.value(0), QStringLiteral("Kovács Éva"));
    QCOMPARE(lines.value(7), QStringLiteral("1010") + QString(ItemCount - 4, QLatin1Char('2')));
    QCOMPARE(lines.value(8), QStringLiteral("5"));

    // After the close, the examination in progress is not replaced unasked.
    QTRY_COMPARE(recordOf(p).personal.name, QStringLiteral("Vendég Vera"));
    QCOMPARE(first.tp.platform.questions,
             QStringList { QStringLiteral("ORMIX: A folyamatban lévő vizsgálat nincs mentve. Eldobja?") });
    QVERIFY(!QFileInfo::exists(first.tp.paths.recoveryFile()));
}

void TestSingleCopy::secondStartWithoutAnAnswer()
{
    // The lock is held by a copy that does not listen.
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("ormix"));
    InstallFolderLock lock(root);
    QVERIFY(lock.acquire());
    const QStringList before = snapshot(root);

    // --help and --version answer without any of it.
    for (const char* option : { "--help", "--version" }) {
        OrmixProcess asked(root, { QString::fromLatin1(option) });
        QVERIFY(asked.ended(5000));
        QCOMPARE(asked.process.exitCode(), 0);
        QVERIFY(asked.process.readAllStandardOutput().startsWith(option == QByteArray("--help") ? "Usage: ormix" : "ormix "));
    }

    QElapsedTimer waited;
    waited.start();
    OrmixProcess second(root, {});
    QVERIFY(second.ended(15000));
    QCOMPARE(second.process.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(second.process.readAllStandardError()),
             QStringLiteral("ormix: another copy of the program is running on %1 and does not answer\n")
                 .arg(QDir::toNativeSeparators(root)));
    QVERIFY2(waited.elapsed() >= 4900 && waited.elapsed() < 9000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(snapshot(root), before);
}

void TestSingleCopy::lockOfACopyThatDiedIsTakenOver()
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("ormix"));
    OrmixProcess first(root, {});
    // Once the first copy listens, a second start goes to it and ends.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(root + QStringLiteral("/standard.dat")), 10000);
    OrmixProcess second(root, {});
    QVERIFY(second.ended(10000));
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(first.process.state(), QProcess::Running);

    InstallFolderLock lock(root);
    QVERIFY(!lock.acquire());
    ::kill(pid_t(first.process.processId()), SIGKILL);
    QVERIFY(first.ended(5000));
    // The lock it left is taken over.
    QVERIFY(lock.acquire());
}

ORMIX_TEST_MAIN(TestSingleCopy)
#include "test_single_copy.moc"
