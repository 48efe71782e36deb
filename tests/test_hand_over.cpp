// The hand-over as a clinic and a hostile local program use it: files handed
// over while a dialog is open wait and open in turn, or are refused with
// their path; the running copy serves a few connections at once and keeps
// nothing of those it closed; every character sent arrives.
#include "running_copies.h"

#include <cerrno>
#include <cstring>
#include <vector>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORMIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORMIX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ORMIX_ADDRESS_SANITIZER
#define ORMIX_ADDRESS_SANITIZER 0
#endif

class TestHandOver : public QObject {
    Q_OBJECT
private slots:
    void filesHandedOverDuringADialogOpenInOrder();
    void thousandHostileConnections();
    void decoderKeepsEveryCharacter();
};

// Three second starts while the examiner has the about window open: each is
// told at once whether its file will open; once the window has closed they
// open one after another, each with its own questions and boxes, and the one
// that cannot be read is named with its path.
void TestHandOver::filesHandedOverDuringADialogOpenInOrder()
{
    FirstCopy first;
    first.tp.unlock();
    first.server.setJudge([&](const QStringList& a) { return first.tp.program->handOverRefusal(a); });
    Program& p = *first.tp.program;
    QTemporaryDir elsewhere;
    const QString a = elsewhere.filePath(QStringLiteral("ELSO.orx"));
    const QString b = elsewhere.filePath(QStringLiteral("URES.orx"));
    const QString c = elsewhere.filePath(QStringLiteral("NAGY.orx"));
    const QString d = elsewhere.filePath(QStringLiteral("NEGYEDIK.orx"));
    writeTestFile(a, archiveOf("Els\xf5 Erika"));
    writeTestFile(b, QByteArray());
    writeTestFile(c, QByteArray(64 * 1024 + 1, 'x'));
    writeTestFile(d, archiveOf("Negyedik N\xf3ra"));

    QList<int> statuses;
    QByteArray refusedSaid;
    first.tp.platform.modalScripts.append([&](QDialog&) {
        for (const QString& file : { a, b, c, d }) {
            OrmixProcess second(first.tp.root(), { file });
            QVERIFY(second.ended(10000));
            statuses << second.process.exitCode();
            if (file == c)
                refusedSaid = second.process.readAllStandardError();
        }
        QTest::qWait(300);
        // Nothing opens while the window is open.
        QCOMPARE(p.state().record().personal.name, QString());
        QCOMPARE(first.tp.platform.modalShown, QStringList { QStringLiteral("AboutForm") });
    });
    // What each personal data dialog shows, in turn.
    QStringList reviewed;
    for (int i = 0; i < 3; ++i)
        first.tp.platform.modalScripts.append([&](QDialog&) { reviewed << recordOf(p).personal.name; });
    first.trigger("Nevjegy");
    QCOMPARE(statuses, (QList<int> { 0, 0, 1, 0 }));
    QCOMPARE(QString::fromLocal8Bit(refusedSaid),
             QStringLiteral("ormix: the copy of the program running on %1 cannot open %2: file too large\n")
                 .arg(QDir::toNativeSeparators(first.tp.root()), QDir::toNativeSeparators(c)));

    QTRY_COMPARE(reviewed.size(), 3);
    QCOMPARE(reviewed, (QStringList { QStringLiteral("Első Erika"), QString(), QStringLiteral("Negyedik Nóra") }));
    QCOMPARE(first.tp.platform.modalShown,
             (QStringList { QStringLiteral("AboutForm"), QStringLiteral("SzemAd"), QStringLiteral("SzemAd"), QStringLiteral("SzemAd") }));
    // The empty file opened with its box; the large one was named with its path.
    QCOMPARE(first.tp.platform.messages.size(), 1);
    QVERIFY2(first.tp.platform.messages.constFirst().contains(QDir::toNativeSeparators(b)), qPrintable(first.tp.platform.messages.constFirst()));
    QCOMPARE(first.tp.platform.errors,
             QStringList { QStringLiteral("ORMIX: A fájl nem nyitható meg: %1 (file too large).").arg(QDir::toNativeSeparators(c)) });
    QCOMPARE(p.mainWindow->windowTitle(), QDir::toNativeSeparators(d));

    // A file that cannot be found is refused at once, named with its path.
    OrmixProcess missing(first.tp.root(), { elsewhere.filePath(QStringLiteral("NINCS.orx")) });
    QVERIFY(missing.ended(10000));
    QCOMPARE(missing.process.exitCode(), 1);
    QTRY_COMPARE(first.tp.platform.errors.size(), 2);
    QCOMPARE(first.tp.platform.errors.at(1),
             QStringLiteral("ORMIX: A fájl nem nyitható meg: %1 (File not found).")
                 .arg(QDir::toNativeSeparators(elsewhere.filePath(QStringLiteral("NINCS.orx")))));
}

namespace {

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

int openFiles()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
}

} // namespace

// 1000 connections of a hostile program of the same user, each sending
// 65,000 bytes of a message longer than that and staying open: the copy serves a few at once and closes
// the rest as they come, and once they are gone it holds no more memory or
// files than before. It still takes a command line afterwards.
void TestHandOver::thousandHostileConnections()
{
    ListeningCopy copy;
    // Warmed up: the first connection's one-time allocations are no growth.
    {
        RawConnection warm(copy.root);
        warm.send(message(QStringLiteral("/tmp/A.orx")));
        QCOMPARE(warm.answerOrClose(), QByteArray(1, HandOverTaken));
    }
    QTRY_COMPARE(copy.server.connections(), 0);
    const qint64 before = residentKiB();
    const int filesBefore = openFiles();
    QVERIFY(before > 0);

    const QByteArray path = QFile::encodeName(handOverServerName(handOverFolder().path, copy.root));
    // A length the bytes never reach: each connection would wait for the rest.
    const QByteArray hostile = number(quint32(HandOverMessageLimit)) + QByteArray(65000 - 4, 'x');
    std::vector<int> sockets;
    int most = 0;
    for (int i = 0; i < 1000; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 || errno == EINPROGRESS || errno == EAGAIN) {
            [[maybe_unused]] const ssize_t sent = ::send(fd, hostile.constData(), size_t(hostile.size()), MSG_NOSIGNAL);
        }
        sockets.push_back(fd);
        if (i % 20 == 0) {
            QTest::qWait(1);
            most = std::max(most, copy.server.connections());
        }
    }
    QTest::qWait(500);
    most = std::max(most, copy.server.connections());
    QVERIFY2(most <= HandOverConnectionLimit, qPrintable(QString::number(most)));
    const qint64 during = residentKiB();
    // This process holds the 1000 client ends; the copy no more than its few.
    const int copyFiles = openFiles() - int(sockets.size()) - filesBefore;
    QVERIFY2(copyFiles <= HandOverConnectionLimit + 1, qPrintable(QString::number(copyFiles)));
    for (const int fd : sockets)
        ::close(fd);
    QTRY_COMPARE_WITH_TIMEOUT(copy.server.connections(), 0, 10000);
    QTest::qWait(100);
    const qint64 after = residentKiB();
    qInfo("VmRSS before %lld kB, with the connections %lld kB, after %lld kB; open files before %d, after %d", before,
          during, after, filesBefore, openFiles());
#if ORMIX_ADDRESS_SANITIZER
    // AddressSanitizer keeps freed blocks in its quarantine on purpose: the
    // resident size says nothing of ours there.
    qInfo("resident size not compared under AddressSanitizer");
#else
    QVERIFY2(after - before < 5 * 1024, qPrintable(QString::number(after - before)));
#endif
    QCOMPARE(openFiles(), filesBefore);
    QVERIFY(copy.arrived.isEmpty());

    RawConnection next(copy.root);
    next.send(message(QStringLiteral("/tmp/B.orx")));
    QCOMPARE(next.answerOrClose(), QByteArray(1, HandOverTaken));
}

// Every character sent arrives, a leading U+FEFF too (a decoder would take
// it for a byte-order mark and drop it).
void TestHandOver::decoderKeepsEveryCharacter()
{
    const QStringList sent { QStringLiteral("\uFEFF/tmp/VENDEG.orx"), QStringLiteral("\uFEFF"), QString(),
                             QStringLiteral("_ass=\uFEFFjelsz\u00f3;"), QStringLiteral("/tmp/\U0001F600.orx") };
    for (const QString& argument : sent) {
        QStringList got;
        qsizetype used = 0;
        const QByteArray bytes = packHandOver({ argument });
        QCOMPARE(parseHandOver(bytes, got, used), HandOverParse::Done);
        QCOMPARE(got, QStringList { argument });
        QCOMPARE(used, bytes.size());
    }
    // A refusal's reason alike, and cut between characters at its limit.
    QString reason;
    QCOMPARE(parseReason(packReason(QStringLiteral("\uFEFFfile too large")), reason), HandOverParse::Done);
    QCOMPARE(reason, QStringLiteral("\uFEFFfile too large"));
    const QString longReason = QString(HandOverReasonLimit / 2 - 1, QLatin1Char('a')) + QString(300, QChar(0x151));
    const QByteArray packed = packReason(longReason);
    QVERIFY(packed.size() <= 4 + HandOverReasonLimit);
    QCOMPARE(parseReason(packed, reason), HandOverParse::Done);
    QVERIFY(longReason.startsWith(reason) && reason.size() > HandOverReasonLimit / 2);
}

ORMIX_TEST_MAIN(TestHandOver)
#include "test_hand_over.moc"
