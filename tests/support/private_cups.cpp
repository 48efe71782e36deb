/*
 * Runs a throwaway CUPS scheduler for printing tests. start() must come first: it checks for the
 * tools and the PDF driver and writes cupsd's two configuration files into the temporary folder.
 * It then points CUPS_SERVER at that folder's socket and waits until lpstat gets an answer. Queues
 * added by addPdfPrinterQueue print to a file in the same folder. waitForFinishedJobs polls
 * lpstat, and receivedDocument, pageLogLine and logProblems read the spool and logs cupsd writes
 * there. The destructor stops cupsd before QTemporaryDir removes the folder.
 */
#include "private_cups.h"

#include "tool_run.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <sys/un.h>

namespace {

// The PDF printer's driver, as Debian's printer-driver-cups-pdf installs it.
const QString PdfPrinterDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");

QString findProgram(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    // cupsd and lpadmin often live in an sbin folder missing from an ordinary user's PATH, so
    // those folders are searched when PATH finds nothing.
    return found.isEmpty() ? QStandardPaths::findExecutable(name, { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") })
                           : found;
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The job ids ("queue-N") lpstat lists first on its lines.
QStringList jobIds(const QByteArray& listing)
{
    QStringList ids;
    for (const QByteArray& line : listing.split('\n'))
        if (!line.trimmed().isEmpty())
            ids.append(QString::fromUtf8(line.split(' ').first()));
    return ids;
}

int jobNumber(const QString& jobId)
{
    // Only the part after the last hyphen is taken, so "my-queue-12" gives 12; a part that is not
    // a number gives 0.
    return jobId.section(QLatin1Char('-'), -1).toInt();
}

} // namespace

PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // terminate() asks cupsd to stop, and cupsd is killed only if it has not ended after 10
    // seconds.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

QString PrivateCups::start()
{
    const QString cupsd = findProgram(QStringLiteral("cupsd"));
    if (cupsd.isEmpty())
        return QStringLiteral("cupsd is not installed (Debian package cups)");
    if (findProgram(QStringLiteral("lpadmin")).isEmpty() || findProgram(QStringLiteral("lpstat")).isEmpty())
        return QStringLiteral("lpadmin or lpstat is not installed (Debian package cups-client)");
    if (!QFileInfo::exists(PdfPrinterDriver))
        return QStringLiteral("the PDF printer driver is not installed (Debian package printer-driver-cups-pdf)");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder: ") + m_dir.errorString();
    const QString socket = path(QStringLiteral("cups.sock"));
    // A Unix socket path must fit sockaddr_un's sun_path together with its terminating zero, hence
    // >=.
    if (socket.toLocal8Bit().size() >= int(sizeof(sockaddr_un::sun_path)))
        return QStringLiteral("the temporary folder's path is too long for a socket: ") + socket;

    // Filters run as cupsd's own user (lp when started by root); they read
    // the driver and the spool under this folder.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                            | QFileDevice::ExeOther);
    // Only the socket, no network port; a failing job is given up at once
    // rather than stopping the queue; the spool keeps what each job received.
    const QString serverConfig = QStringLiteral(
                                     "LogLevel debug\n"
                                     "Listen %1\n"
                                     "Browsing No\n"
                                     "WebInterface No\n"
                                     "DefaultShared No\n"
                                     "DefaultAuthType None\n"
                                     "ErrorPolicy abort-job\n"
                                     "PreserveJobFiles Yes\n"
                                     "PageLogFormat %p %j %P %C [%{job-name}]\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n"
                                     "  JobPrivateAccess default\n  JobPrivateValues default\n"
                                     "  SubscriptionPrivateAccess default\n  SubscriptionPrivateValues default\n"
                                     "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                     "</Policy>\n")
                                     .arg(socket);
    const QString filesConfig = QStringLiteral("FileDevice Yes\n"
                                               "ServerRoot %1/etc\n"
                                               "RequestRoot %1/spool\n"
                                               "CacheDir %1/cache\n"
                                               "StateDir %1/state\n"
                                               "ErrorLog %1/error_log\n"
                                               "AccessLog %1/access_log\n"
                                               "PageLog %1/page_log\n")
                                    .arg(m_dir.path());
    // mkdir fails on an existing folder, so a second start() on the same object returns this
    // message.
    for (const char* folder : { "etc", "spool", "cache", "state" })
        if (!QDir(m_dir.path()).mkdir(QLatin1String(folder)))
            return QStringLiteral("cannot make cupsd's folders in ") + m_dir.path();
    const QString serverFile = path(QStringLiteral("cupsd.conf"));
    const QString filesFile = path(QStringLiteral("cups-files.conf"));
    if (!writeFile(serverFile, serverConfig) || !writeFile(filesFile, filesConfig))
        return QStringLiteral("cannot write cupsd's configuration in ") + m_dir.path();

    // This is set before cupsd, lpstat or lpadmin start, so those child processes and this
    // process's own CUPS clients reach the private socket.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so QProcess can watch it and stop it; -c and -s name the
    // two configuration files.
    m_cupsd.start(cupsd, { QStringLiteral("-f"), QStringLiteral("-c"), serverFile, QStringLiteral("-s"), filesFile });
    if (!m_cupsd.waitForStarted(10000))
        return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
    const QDeadlineTimer deadline(20000);
    // The wait polls every 50 ms for 20 seconds. A cupsd that has died ends the wait at once, with
    // its merged output and its logged problems. The socket file's appearance alone is not enough;
    // lpstat must succeed as well.
    while (!deadline.hasExpired()) {
        if (m_cupsd.state() == QProcess::NotRunning)
            return QStringLiteral("cupsd stopped at once: %1 %2")
                .arg(QString::fromLocal8Bit(m_cupsd.readAll()).trimmed(), logProblems());
        if (QFileInfo::exists(socket)) {
            // Listing the jobs succeeds only when the scheduler answers
            // ("lpstat -r" says whether it runs, but with status 0 either way).
            const ToolRun status = runTool(QStringLiteral("lpstat"), { QStringLiteral("-o") }, m_dir.path());
            if (status.exitCode == 0)
                return {};
        }
        QThread::msleep(50);
    }
    return QStringLiteral("cupsd did not answer within 20 seconds: %1 %2")
        .arg(QString::fromLocal8Bit(m_cupsd.readAll()).trimmed(), logProblems());
}

QString PrivateCups::deviceFile(const QString& queue) const
{
    return path(queue + QStringLiteral(".ps"));
}

QString PrivateCups::addPdfPrinterQueue(const QString& queue)
{
    // -E enables the queue and lets it accept jobs; -v gives its device URI and -P the PPD driver.
    const ToolRun added = runTool(QStringLiteral("lpadmin"),
                                  { QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                    QStringLiteral("file://") + deviceFile(queue), QStringLiteral("-P"),
                                    PdfPrinterDriver },
                                  m_dir.path());
    if (added.exitCode == 0)
        return {};
    return QStringLiteral("lpadmin: ") + QString::fromLocal8Bit(added.err + added.out).trimmed();
}

QStringList PrivateCups::waitForFinishedJobs(const QString& queue, int msecs)
{
    const QDeadlineTimer deadline(msecs);
    for (;;) {
        const ToolRun pending = runTool(QStringLiteral("lpstat"), { QStringLiteral("-o"), queue }, m_dir.path());
        // Polling stops when lpstat succeeds with no pending job, or when time is up; a failing
        // lpstat keeps it polling.
        if ((pending.exitCode == 0 && jobIds(pending.out).isEmpty()) || deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    // Completed jobs are listed even when the wait ran out of time, so the caller gets a short
    // list rather than an error.
    const ToolRun finished = runTool(QStringLiteral("lpstat"),
                                     { QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue },
                                     m_dir.path());
    return jobIds(finished.out);
}

QString PrivateCups::receivedDocument(const QString& jobId) const
{
    // The spool name is d plus the five-digit job number plus -001, and PreserveJobFiles keeps the
    // file: "pdf-7" gives spool/d00007-001.
    return path(QStringLiteral("spool/d%1-001").arg(jobNumber(jobId), 5, 10, QLatin1Char('0')));
}

QString PrivateCups::pageLogLine(const QString& jobId) const
{
    QFile log(path(QStringLiteral("page_log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // The queue is everything before the last hyphen, to match jobNumber: "my-queue-3" gives
    // "my-queue".
    const QString queue = jobId.section(QLatin1Char('-'), 0, -2);
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char(' '));
        // The configured PageLogFormat puts the queue and the job number first, so those two
        // fields pick the job; the first line that matches is returned.
        if (fields.size() > 1 && fields[0] == queue && fields[1].toInt() == jobNumber(jobId))
            return QString::fromUtf8(line);
    }
    return {};
}

QString PrivateCups::logProblems() const
{
    QFile log(path(QStringLiteral("error_log")));
    if (!log.open(QIODevice::ReadOnly))
        return QStringLiteral("(no error log)");
    static const QRegularExpression telling(QStringLiteral("unable|denied|failed|error|stopped with status [1-9]"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    for (const QByteArray& raw : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // error_log lines begin with a level letter. E and W lines are kept, and job lines are
        // kept only when they name a failure.
        if (line.startsWith(QLatin1String("E ")) || line.startsWith(QLatin1String("W "))
            || (line.contains(QLatin1String("[Job ")) && line.contains(telling)))
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QImage postScriptPageImage(const QString& path, int page, int dpi)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("page.pgm"));
    const QString number = QString::number(page);
    const ToolRun drawn = runTool(QStringLiteral("gs"),
                                  { QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pgmraw"),
                                    QStringLiteral("-r") + QString::number(dpi), QStringLiteral("-dTextAlphaBits=1"),
                                    QStringLiteral("-dGraphicsAlphaBits=1"), QStringLiteral("-dFirstPage=") + number,
                                    QStringLiteral("-dLastPage=") + number, QStringLiteral("-sOutputFile=") + out, path },
                                  dir.path());
    // QImage reads the file here, before the temporary folder is removed on return; a gs run that
    // fails gives a null image.
    return drawn.exitCode == 0 ? QImage(out) : QImage();
}
