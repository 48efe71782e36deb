// One running program per install folder: a second start hands its file to
// the copy that holds the install folder's lock, touches nothing else there
// and ends; the running copy opens the file when it may.
#include "drive_widgets.h"
#include "running_copies.h"

#include "common/windows1250.h"
#include "subject/personal_data_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    void messageThatBreaksTheRulesIsNotAnswered_data();
    void messageThatBreaksTheRulesIsNotAnswered();
    void stalledConnectionIsClosed();
    void actedOnOnlyOnceTheSenderConfirms();
    void secondStartThatGaveUpIsNotOpenedLater();
    void handOverDuringTheExitQuestions();
    void socketFolderOnlyItsUserCanEnter_data();
    void socketFolderOnlyItsUserCanEnter();
    void installFolderThatCannotBeWritten();
    void staleLockInAReadOnlyFolder();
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
        // What the writer's thread has put on the disk.
        const auto kept = [&] {
            p.recovery().state().waitUntilSynced();
            return readTestFile(first.tp.paths.recoveryFile());
        };
        const QByteArray mine = kept();
        OrmixProcess second(first.tp.root(), { file });
        QVERIFY(second.ended(10000));
        secondExit = second.process.exitCode();
        QTest::qWait(300); // the first copy's turn to act on it
        // Not opened in front of the subject; the examination goes on.
        QCOMPARE(recordOf(p).personal.name, QStringLiteral("Kovács Éva"));
        QCOMPARE(kept(), mine);
        key(q, Qt::Key_Right);
        keptWhileAnswering = kept();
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
    // Enter keeps the examination: "Nem" is the button it presses.
    QVERIFY(first.tp.platform.questionPresets == QList<Platform::Preset> { Platform::Preset::No });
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

void TestSingleCopy::messageThatBreaksTheRulesIsNotAnswered_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = message(QStringLiteral("/tmp/VENDEG.orx"));
    QTest::newRow("length over 64 KiB") << number(64 * 1024 + 1) + QByteArray(64, 'x');
    QTest::newRow("length 2^31") << number(0x80000000u) + number(1);
    QTest::newRow("length that wraps") << number(0xFFFFFFFCu) + number(0);
    QTest::newRow("count the bytes cannot hold") << number(8) + number(687000000) + number(0);
    QTest::newRow("string longer than the message") << number(12) + number(1) + number(1000) + "abcd";
    QTest::newRow("undecodable bytes") << packHandOver({ QString() }).left(4) /* replaced below */ + QByteArray();
    QTest::newRow("bytes after the last string") << number(good.size() - 4 + 2) + good.mid(4) + "xx";
}

void TestSingleCopy::messageThatBreaksTheRulesIsNotAnswered()
{
    QFETCH(QByteArray, bytes);
    if (QByteArray(QTest::currentDataTag()) == "undecodable bytes")
        bytes = number(4 + 4 + 6) + number(1) + number(6) + "\xff\xfe.orx";
    ListeningCopy copy;
    RawConnection connection(copy.root);
    connection.send(bytes);
    // Closed without an answer, at once rather than after the time allowed.
    QVERIFY(connection.closedWithin(2000));
    QCOMPARE(connection.socket.readAll(), QByteArray());
    QTest::qWait(50);
    QVERIFY(copy.arrived.isEmpty());
    // The copy goes on taking command lines.
    RawConnection next(copy.root);
    next.send(message(QStringLiteral("/tmp/A.orx")));
    QCOMPARE(next.answerOrClose(), QByteArray(1, HandOverTaken));
}

void TestSingleCopy::stalledConnectionIsClosed()
{
    ListeningCopy copy(300);
    for (const QByteArray& part : { QByteArray(), number(20).left(3), message(QStringLiteral("/tmp/A.orx")).left(10) }) {
        QElapsedTimer waited;
        waited.start();
        RawConnection connection(copy.root);
        connection.send(part);
        QVERIFY(connection.closedWithin(3000));
        QVERIFY2(waited.elapsed() >= 250, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(connection.socket.readAll(), QByteArray());
    }
    QVERIFY(copy.arrived.isEmpty());
}

void TestSingleCopy::actedOnOnlyOnceTheSenderConfirms()
{
    ListeningCopy copy;
    RawConnection connection(copy.root);
    // In pieces, as a stream may bring it.
    const QByteArray whole = message(QStringLiteral("/tmp/Vendég Vera.orx"));
    connection.send(whole.left(3));
    QTest::qWait(50);
    connection.send(whole.mid(3));
    QCOMPARE(connection.answerOrClose(), QByteArray(1, HandOverTaken));
    QTest::qWait(200);
    QVERIFY(copy.arrived.isEmpty());
    connection.send(QByteArray(1, HandOverConfirmed));
    QTRY_COMPARE(copy.arrived, QList<QStringList> { { QStringLiteral("/tmp/Vendég Vera.orx") } });
}

void TestSingleCopy::secondStartThatGaveUpIsNotOpenedLater()
{
    // A sender that has its answer but never confirms: it gave up.
    {
        ListeningCopy copy(300);
        RawConnection connection(copy.root);
        connection.send(message(QStringLiteral("/tmp/A.orx")));
        QCOMPARE(connection.answerOrClose(), QByteArray(1, HandOverTaken));
        QVERIFY(connection.closedWithin(3000));
        QTest::qWait(300);
        QVERIFY(copy.arrived.isEmpty());
    }
    // The program itself, stopped while a second start waits: that start
    // says the copy does not answer and ends with 1, and the copy, let go
    // again, opens nothing.
    FirstCopy first;
    first.tp.unlock();
    QTemporaryDir elsewhere;
    const QString file = elsewhere.filePath(QStringLiteral("VENDEG.orx"));
    writeTestFile(file, archiveOf("Vend\xe9g Vera"));
    const QString name = first.tp.program->state().record().personal.name;
    // This process cannot stop itself: its events stop instead.
    OrmixProcess second(first.tp.root(), { file });
    QVERIFY(second.process.waitForFinished(15000));
    QCOMPARE(second.process.exitCode(), 1);
    QVERIFY(second.process.readAllStandardError().contains("does not answer"));
    QTest::qWait(500); // the events go on: the message is read, and dropped
    QCOMPARE(first.tp.program->state().record().personal.name, name);
    QCOMPARE(first.tp.platform.modalShown, QStringList());
}

void TestSingleCopy::handOverDuringTheExitQuestions()
{
    // The exit questions are open: the copy answers "closing", and takes nothing.
    {
        ListeningCopy copy;
        copy.closing = true;
        RawConnection connection(copy.root);
        connection.send(message(QStringLiteral("/tmp/A.orx")));
        QCOMPARE(connection.answerOrClose(), QByteArray(1, HandOverClosing));
        connection.send(QByteArray(1, HandOverConfirmed));
        QTest::qWait(200);
        QVERIFY(copy.arrived.isEmpty());
    }
    // The program: "Ki akar lépni a programból?" is open while a second
    // start comes; once the copy has ended, that start is the only copy.
    QTemporaryDir elsewhere;
    const QString file = elsewhere.filePath(QStringLiteral("VENDEG.orx"));
    writeTestFile(file, archiveOf("Vend\xe9g Vera"));
    TestProgram tp;
    std::optional<InstallFolderLock> lock(std::in_place, tp.root());
    QVERIFY(lock->acquire());
    std::optional<HandOverServer> server(std::in_place, tp.root(), [&] { return tp.program->mainWindow->closing(); });
    QVERIFY(server->listen());
    int arrived = 0;
    QObject::connect(&*server, &HandOverServer::arrived, [&] { ++arrived; });
    std::optional<OrmixProcess> second;
    bool closingWhileAsked = false;
    tp.platform.meanwhile = [&] {
        closingWhileAsked = tp.program->mainWindow->closing();
        second.emplace(tp.root(), QStringList { file });
        QTest::qWait(1000); // answered "closing", it waits for the lock
    };
    tp.platform.yesNoAnswers = { true };
    QVERIFY(!tp.program->mainWindow->closing());
    tp.program->mainWindow->findChild<QAction*>(QStringLiteral("Kilep"))->trigger();
    QVERIFY(closingWhileAsked);
    QVERIFY(second);
    QCOMPARE(second->process.state(), QProcess::Running);
    QCOMPARE(arrived, 0);
    // The copy ends: the second start takes the lock and runs on.
    server.reset();
    lock.reset();
    QLockFile lockFile(tp.root() + QStringLiteral("/ormix.lock"));
    qint64 holder = 0;
    QString host, application;
    QTRY_VERIFY_WITH_TIMEOUT(lockFile.getLockInfo(&holder, &host, &application) && holder == second->process.processId(), 4500);
    QTest::qWait(300);
    QCOMPARE(second->process.state(), QProcess::Running);
    second->process.kill();
    QVERIFY(second->ended(5000));

    // A copy that does not end within 5 s: the second start says so.
    ListeningCopy copy;
    copy.closing = true;
    OrmixProcess third(copy.root, { file });
    QVERIFY(third.ended(15000));
    QCOMPARE(third.process.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(third.process.readAllStandardError()),
             QStringLiteral("ormix: the copy of the program running on %1 is ending and has not ended within 5 seconds\n")
                 .arg(QDir::toNativeSeparators(copy.root)));
    QVERIFY(copy.arrived.isEmpty());
}

void TestSingleCopy::socketFolderOnlyItsUserCanEnter_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("mode 0755") << "0755" << "its mode is 0755, not 0700";
    QTest::newRow("a link to a good folder") << "link" << "it is a link";
    QTest::newRow("a file") << "file" << "it is not a folder";
    QTest::newRow("another user's") << "nobody" << "it belongs to another user";
    QTest::newRow("a good one") << "0700" << "";
}

void TestSingleCopy::socketFolderOnlyItsUserCanEnter()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    const QByteArray local = QFile::encodeName(runtime);
    if (kind == QLatin1String("link")) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("good"))));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("good")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("good")), runtime));
    } else if (kind == QLatin1String("file")) {
        writeTestFile(runtime, "x");
    } else {
        QVERIFY(::mkdir(local.constData(), 0700) == 0);
        QVERIFY(::chmod(local.constData(), kind == QLatin1String("0755") ? 0755 : 0700) == 0);
        if (kind == QLatin1String("nobody")) {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(::chown(local.constData(), 65534, 65534) == 0);
        }
    }
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", local);
    const auto restore = qScopeGuard([&] {
        if (saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved);
    });
    const HandOverFolder folder = handOverFolder();
    QCOMPARE(folder.path, runtime);
    QVERIFY2(refusal.isEmpty() ? folder.refusal.isEmpty() : folder.refusal.startsWith(refusal), qPrintable(folder.refusal));

    // The running copy does not listen there, and says why; a second start
    // that finds the folder so does not end with 0.
    const QString root = dir.filePath(QStringLiteral("ormix"));
    InstallFolderLock lock(root);
    QVERIFY(lock.acquire());
    HandOverServer server(root);
    QCOMPARE(server.listen(), refusal.isEmpty());
    if (refusal.isEmpty()) {
        QVERIFY(QFileInfo(handOverServerName(runtime, root)).exists());
        return;
    }
    QVERIFY(!QFileInfo::exists(handOverServerName(runtime, root)));
    // Said in a box too, for a copy started from the desktop.
    QVERIFY2(server.failure().startsWith(QStringLiteral("ORMIX: Ez a példány nem veszi át a később indított program fájljait: "
                                                        "a(z) %1 mappa nem biztonságos (")
                                             .arg(runtime)),
             qPrintable(server.failure()));
    // A second start says it on standard error and in a box, and waits there.
    OrmixProcess second(root, {});
    QString said;
    QTRY_VERIFY_WITH_TIMEOUT((said += QString::fromLocal8Bit(second.process.readAllStandardError())).contains(QLatin1Char('\n')), 10000);
    QVERIFY2(said.contains(QStringLiteral("cannot be handed to it: %1: %2").arg(runtime, folder.refusal)), qPrintable(said));
    QVERIFY(!second.ended(1000));
    second.process.kill();
    QVERIFY(second.ended(5000));
}

void TestSingleCopy::installFolderThatCannotBeWritten()
{
    // The install folder's place is taken by a file's child: no lock can be
    // made there, whoever runs the test (root may write any folder).
    QTemporaryDir dir;
    writeTestFile(dir.filePath(QStringLiteral("file")), "x");
    const QString root = dir.filePath(QStringLiteral("file/ormix"));
    InstallFolderLock lock(root);
    QCOMPARE(lock.tryAcquire(), InstallFolderLock::Outcome::NotCreated);
    QCOMPARE(lock.reason(), QStringLiteral("Path not found"));

    // A folder it may not write, where the test is not run by root.
    if (::geteuid() != 0) {
        const QString readOnly = dir.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkpath(readOnly));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        InstallFolderLock denied(readOnly);
        QCOMPARE(denied.tryAcquire(), InstallFolderLock::Outcome::NotCreated);
        QCOMPARE(denied.reason(), QStringLiteral("File access denied"));
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QCOMPARE(lockFailureText(lock),
             QStringLiteral("ORMIX: A telepítési mappa nem írható: %1 (Path not found). A vizsgálatok nem menthetők ebbe a mappába.")
                 .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("file/ormix")))));

    // The program shows that box and waits there; it neither hands over
    // nor says "another copy".
    OrmixProcess program(root, {});
    QVERIFY(!program.ended(3000));
    QVERIFY(!program.process.readAllStandardError().contains("another copy"));
    program.process.kill();
    QVERIFY(program.ended(5000));
}

// A lock left by a copy that died, in a folder that has become read-only (a
// file system remounted so after an error): the lock is not "another copy",
// and the program says the folder cannot be written and runs.
void TestSingleCopy::staleLockInAReadOnlyFolder()
{
    QTemporaryDir dir;
    const QString mount = dir.filePath(QStringLiteral("mount"));
    const QString root = mount + QStringLiteral("/ormix");
    QVERIFY(QDir().mkpath(mount));
    const QByteArray local = QFile::encodeName(mount);
    bool mounted = false;
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), { mount });
    });
    // Root writes any folder: a read-only file system is needed then.
    if (::geteuid() == 0) {
        if (QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                         QStringLiteral("size=4m"), QStringLiteral("tmpfs"), mount }) != 0)
            QSKIP("root may not mount a tmpfs here, and only a read-only file system stops root");
        mounted = true;
    }
    {
        // A copy that dies with its lock held.
        OrmixProcess died(root, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(root + QStringLiteral("/ormix.lock")), 10000);
        ::kill(pid_t(died.process.processId()), SIGKILL);
        QVERIFY(died.ended(5000));
    }
    if (mounted)
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("remount,ro"), mount }), 0);
    else
        QVERIFY(::chmod(QFile::encodeName(root).constData(), 0555) == 0);
    const auto writable = qScopeGuard([&] { ::chmod(QFile::encodeName(root).constData(), 0755); });
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/ormix.lock")));

    InstallFolderLock lock(root);
    QCOMPARE(lock.tryAcquire(), InstallFolderLock::Outcome::NotCreated);
    QCOMPARE(lock.reason(), QStringLiteral("File access denied"));
    QCOMPARE(lockFailureText(lock),
             QStringLiteral("ORMIX: A telepítési mappa nem írható: %1 (File access denied). A vizsgálatok nem menthetők ebbe a mappába.")
                 .arg(QDir::toNativeSeparators(root)));

    // The program shows that box at once and waits there, without waiting
    // for an answer from a copy that is gone or saying "another copy".
    OrmixProcess program(root, {});
    QVERIFY(!program.ended(3000));
    QVERIFY(!program.process.readAllStandardError().contains("another copy"));
    program.process.kill();
    QVERIFY(program.ended(5000));
}

ORMIX_TEST_MAIN(TestSingleCopy)
#include "test_single_copy.moc"
