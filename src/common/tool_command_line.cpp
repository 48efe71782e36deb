#include "common/tool_command_line.h"

#include "common/utf8.h"
#include "common/version.h"

#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <cerrno>
#include <unistd.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Latin-1 maps every byte to one character and back, so the parser sees
// the options and the PATHs come back as the very bytes given.
QString fromBytes(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray toBytes(const QString& text)
{
    return text.toLatin1();
}

} // namespace

namespace {

const char* toolName = "";

// Standard error carries the tool's own words: Qt's notes about the
// session (no XDG_RUNTIME_DIR under cron, fonts, ...) say nothing about the
// files and would bury the tool's warnings. Only what ends the tool is told.
void toolMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", toolName, qUtf8Printable(message));
}

} // namespace

ToolCommandLine::ToolCommandLine(const char* name, const char* help)
    : m_name(name)
    , m_help(help)
    , m_helpOption(QStringList { QStringLiteral("h"), QStringLiteral("help") })
    , m_versionOption(QStringLiteral("version"))
{
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    m_parser.addOption(m_helpOption);
    m_parser.addOption(m_versionOption);
    toolName = name;
    qInstallMessageHandler(toolMessage);
}

void ToolCommandLine::addOption(const QCommandLineOption& option)
{
    m_parser.addOption(option);
}

std::optional<int> ToolCommandLine::parse(int argc, char** argv)
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(fromBytes(argv[i]));
    if (!m_parser.parse(arguments))
        return usageError(m_parser.errorText());
    const auto answer = [](const char* text) {
        std::fputs(text, stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? ToolStatus::Done : ToolStatus::NotWritten;
    };
    if (m_parser.isSet(m_helpOption))
        return answer(m_help);
    if (m_parser.isSet(m_versionOption))
        return answer((QByteArray(m_name) + " " ORMIX_VERSION "\n").constData());
    m_paths.clear();
    QList<QByteArray> seen;
    for (const QString& path : m_parser.positionalArguments()) {
        // The same file or folder named twice ("data data", "data ./data/")
        // is read once: counted twice it would double every group.
        const QByteArray bytes = toBytes(path);
        QByteArray identity = bytes;
        if (char* real = ::realpath(bytes.constData(), nullptr)) {
            identity = real;
            std::free(real);
        }
        if (seen.contains(identity)) {
            report(bytes, QStringLiteral("given more than once; read once"));
            continue;
        }
        seen.append(identity);
        m_paths.append(bytes);
    }
    if (m_paths.size() < m_leastPaths)
        return usageError(QStringLiteral("PATH is missing"));
    return std::nullopt;
}

QByteArray ToolCommandLine::value(const QString& option) const
{
    return toBytes(m_parser.value(option));
}

QList<QByteArray> ToolCommandLine::values(const QString& option) const
{
    QList<QByteArray> bytes;
    for (const QString& value : m_parser.values(option))
        bytes.append(toBytes(value));
    return bytes;
}

int ToolCommandLine::usageError(const QString& reason) const
{
    std::fputs(m_help, stderr);
    // The parser's words hold the argument as it came, in its Latin-1 mapping.
    if (!reason.isEmpty())
        std::fprintf(stderr, "%s: %s\n", m_name, qUtf8Printable(escapedName(toBytes(reason))));
    return ToolStatus::NotWritten;
}

void ToolCommandLine::report(QByteArrayView subject, const QString& reason) const
{
    std::fprintf(stderr, "%s: %s: %s\n", m_name, qUtf8Printable(escapedName(subject)), qUtf8Printable(reason));
}

int writeToStandardOutput(QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

std::optional<QString> refusedOutput(const QByteArray& path)
{
    if (path == "-")
        return std::nullopt;
#ifdef Q_OS_UNIX
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt; // a name not taken (or not reachable: the write says why)
    if (S_ISREG(status.st_mode))
        return std::nullopt;
    if (S_ISLNK(status.st_mode) && ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode))
        return std::nullopt;
    return QStringLiteral("not a regular file");
#else
    return std::nullopt;
#endif
}
