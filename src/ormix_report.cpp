// ormix-report: the printed report of archive files as a PDF, one page per
// file, with the program's own reader, scoring and report painter.
#include "common/errors.h"
#include "questionnaire/item_bank.h"
#include "record/archive_format.h"
#include "common/text_file.h"
#include "results/archive_listing.h"
#include "results/printed_report.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Printed to standard output for -h or --help, and to standard error with status 2 when the
// command line is unusable.
const char Help[] =
    "Usage: ormix-report -o OUT.pdf PATH...\n"
    "\n"
    "Writes the printed report of Ormix archive files to one PDF file, one A4\n"
    "page per archive file: the same report the results window prints for the\n"
    "file opened as the own examination, scored from its answers, with no\n"
    "comparison markers. Each PATH is an archive file or a folder; of a folder\n"
    "its *.or? files are reported, in alphabetical order with case ignored.\n"
    "\n"
    "  -o OUT.pdf   the PDF file to write; it is replaced only when the whole\n"
    "               report has been written\n"
    "  -h, --help   this text\n"
    "\n"
    "A file that cannot be read is named with the reason on standard error\n"
    "and skipped; the exit status is then 1. When the PDF cannot be written,\n"
    "or no file could be read, no PDF is written and the exit status is 2\n"
    "(1 when files were skipped and none was left). Otherwise it is 0.\n";

// The report's page as the program's PDF printer lays it out: A4 with 10
// point margins, at the report's resolution.

void reportFailure(const QString& path, const QString& reason)
{
    // Each failure is one line on standard error, path first, both as UTF-8.
    std::fprintf(stderr, "ormix-report: %s: %s\n", qUtf8Printable(path), qUtf8Printable(reason));
}

// The files a PATH names: itself, or a folder's archive files in the order
// of the folder listing.
QStringList filesOf(const QString& path)
{
    // Anything that is not a folder, a missing path too, is passed on as one file for the reader
    // to judge.
    if (!QFileInfo(path).isDir())
        return { path };
    const QDir folder(path);
    QStringList files;
    // Any RuntimeError the listing throws goes to the caller, which reports the path and skips it.
    for (const QString& name : archiveFolderListing(path))
        files.append(folder.filePath(name));
    return files;
}

struct Arguments {
    QString output;
    QStringList paths;
};

// Empty when the command line is not usable; `help` when help was asked.
std::optional<Arguments> parseArguments(int argc, char** argv, bool& help)
{
    Arguments arguments;
    // Arguments are read left to right: a help flag anywhere wins at once, a later -o replaces an
    // earlier one, and every other argument, one beginning with '-' too, is a path.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            help = true;
            return std::nullopt;
        }
        if (std::strcmp(argv[i], "-o") == 0) {
            // A trailing -o with no file name makes the whole line unusable.
            if (i + 1 >= argc)
                return std::nullopt;
            arguments.output = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        arguments.paths.append(QString::fromLocal8Bit(argv[i]));
    }
    // An output file and at least one path are both required; an empty -o argument counts as none.
    if (arguments.output.isEmpty() || arguments.paths.isEmpty())
        return std::nullopt;
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    bool help = false;
    const std::optional<Arguments> arguments = parseArguments(argc, argv, help);
    if (help) {
        std::fputs(Help, stdout);
        return 0;
    }
    if (!arguments) {
        std::fputs(Help, stderr);
        return 2;
    }

    // Fonts and painting need the application object, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString outputPath = arguments->output;
    // The PDF goes to a temporary file that replaces OUT.pdf only at commit; every early return
    // leaves the old file as it was, since an uncommitted QSaveFile is discarded.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly)) {
        reportFailure(outputPath, QStringLiteral("Cannot create file %1").arg(nativePath(outputPath)));
        return 2;
    }
    QPdfWriter writer(&output);
    // The painter's device units follow this resolution, and writer.width() below is in these
    // units.
    writer.setResolution(ReportResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Point));
    writer.setCreator(QStringLiteral("ormix-report"));
    QPainter painter;

    // One record, its item bank filled once, serves every file's report data.
    ExamRecord record;
    FillItemBank(record);
    const QFont font = initialReportFont();
    // status turns 1 at the first skipped path or file; pages counts the pages painted so far.
    int status = 0;
    int pages = 0;
    for (const QString& path : arguments->paths) {
        QStringList files;
        try {
            files = filesOf(path);
        } catch (const RuntimeError& error) {
            reportFailure(path, error.message());
            status = 1;
            continue;
        }
        for (const QString& file : files) {
            ArchiveContent content;
            try {
                content = readArchiveFile(file);
            } catch (const RuntimeError& error) {
                reportFailure(file, error.message());
                status = 1;
                continue;
            }
            // The painter begins on the PDF only with the first readable file, so a run in which
            // none can be read paints nothing; every later file starts a new page.
            if (pages == 0) {
                if (!painter.begin(&writer)) {
                    reportFailure(outputPath, QStringLiteral("Cannot create file %1").arg(nativePath(outputPath)));
                    return 2;
                }
            } else {
                writer.newPage();
            }
            // Each file gets one page, painted across the writer's width with the starting report
            // font.
            paintReport(painter, writer.width(), archiveReportData(record, content, font));
            ++pages;
        }
    }

    // With no page painted the temporary file is dropped; the status is 2 when nothing was
    // skipped, which happens when every path is a folder without archive files, and 1 when
    // something was.
    if (pages == 0) {
        output.cancelWriting();
        std::fputs("ormix-report: no archive file could be read; nothing written\n", stderr);
        return status == 0 ? 2 : 1;
    }
    // The painter must end, finishing the PDF, before the commit moves the file into place.
    painter.end();
    if (!output.commit()) {
        reportFailure(outputPath, output.errorString());
        return 2;
    }
    return status;
}
