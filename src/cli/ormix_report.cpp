// ormix-report: the printed report of archive files as a PDF, one page per
// file, with the program's own reader, scoring and report painter.
#include "common/file_writer.h"
#include "common/tool_command_line.h"
#include "scoring/scoring_key.h"
#include "record/archive_check.h"
#include "record/archive_folder.h"
#include "record/archive_format.h"
#include "pages/figure_output.h"
#include "pages/group_plot.h"
#include "pages/printed_report.h"
#include "cli/figure_options.h"
#include "cli/tool_modes.h"
#include "pages/curve_plot.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The usage text handed to ToolCommandLine in main. The exit statuses it names are the ones main
// returns below: ToolStatus::Skipped after a skipped file, and ToolStatus::NotWritten when the
// output cannot be made or put in place.
const char Help[] =
    "Usage: ormix-report -o OUT.pdf PATH...\n"
    "       ormix-report --groups -o OUT [--by FIELD] [--boots N] [--level P]\n"
    "                    [--seed S] [--contrast A,B] PATH...\n"
    "       ormix-report --curve -o OUT [the options of --groups] PATH...\n"
    "       ormix-report --measures FILE.csv -o OUT [--groups --by FIELD] [--curve]\n"
    "                    [--boots N] [--level P] [--seed S] [--contrast A,B] PATH...\n"
    "       ormix-report --course [--any-subject] -o OUT FILE...\n"
    "\n"
    "Writes the printed report of Ormix archive files to one PDF file, one A4\n"
    "page per archive file: the same report the results window prints for the\n"
    "file opened as the own examination, scored from its answers, with no\n"
    "comparison markers. Each PATH is an archive file or a folder; of a folder\n"
    "its *.or? files are reported, in alphabetical order with case ignored.\n"
    "\n"
    "  -o OUT.pdf   the PDF file to write: a regular file (or a link to one),\n"
    "               replaced only when the whole report has been written, or\n"
    "               - for standard output; anything else is refused.\n"
    "               With --groups, --curve or --course, a name ending in .png\n"
    "               (case ignored) gets the same page as a PNG picture of the\n"
    "               A4 sheet at 300 dpi (2480 x 3508 pixels; with --size, the\n"
    "               figure's size), one ending in .svg\n"
    "               as an SVG drawing; every other name, and -, a PDF. A plot\n"
    "               whose legend runs onto further pages gets them one below\n"
    "               the other in the one picture (8 pages at the most)\n"
    "  --groups     instead, one page: the circle plot of the groups that\n"
    "               ormix-score --groups gives for the same files and options\n"
    "               (see its --help): each group's mean profile as a numbered\n"
    "               point at (displacement, amplitude) with its interval as a\n"
    "               wedge, rings of amplitude, the octant names around them, and\n"
    "               a legend of names, sizes and values; a fit below .70 gets a\n"
    "               dashed outline. The numbers sit clear of one another, the\n"
    "               points and the names, further off with a thin line to\n"
    "               their point where need be; the legend is in 8 pt type at\n"
    "               the least and goes on over further pages; a long name is\n"
    "               shortened in its middle. An interval is written from its\n"
    "               lower end forward around the circle to its upper end: one\n"
    "               across 0 as [350.2, 372.5] (350.2 to 12.5 degrees), a\n"
    "               contrast's across 180 as [175.0, 184.4]. Groups come in\n"
    "               Hungarian alphabetical order. Without --seed the seed drawn\n"
    "               is told on standard error as \"ormix-report: seed S\"\n"
    "  --curve      instead, one page: the same groups' eight mean octant\n"
    "               scores against their angles (LM at 0 and again at 360\n"
    "               degrees) and each group's fitted cosine curve, elevation\n"
    "               + amplitude * cos(angle - displacement), in the colour and\n"
    "               point shape the circle plot gives the group; a fit below\n"
    "               .70 dashed; a legend of names, sizes and values (what does\n"
    "               not fit on the page is counted in its last line)\n"
    "  --by FIELD, --boots N, --level P, --seed S, --contrast A,B\n"
    "               the groups, resamples, interval, seed and contrast as\n"
    "               ormix-score --groups takes them; only with --groups,\n"
    "               --curve or --measures\n"
    "  --lang LANG  the figure's words in hu (Hungarian, the default) or en\n"
    "               (English), and a group with no name as (üres) or\n"
    "               (empty), in the figure and in --values's table\n"
    "  --size WIDTHxHEIGHT\n"
    "               a figure of that size in millimetres (30 to 1000 each,\n"
    "               as 85x70 or 175x120) cut to its content: no A4 sheet, its\n"
    "               texts 1 mm from its edges, no title unless --title, its\n"
    "               type 8 pt unless --font-size; the circle as large as the\n"
    "               legend leaves it. A PNG is that size at 300 dpi, an SVG\n"
    "               that wide and high; a legend too long for it goes on\n"
    "               over further pages of that size\n"
    "  --font-size PT\n"
    "               the legend's type in points (5 to 24); the other texts\n"
    "               and the drawing keep their proportion to it. Without\n"
    "               --size, on the A4 page (8.2 pt when not given)\n"
    "  --title      the title on a figure of --size (the A4 page has it)\n"
    "  --values FILE.csv\n"
    "               the legend without the values (each group's name and\n"
    "               size, its fit only when poor), and the values written to\n"
    "               FILE.csv as ormix-score --groups writes its table, each\n"
    "               group named as the figure names it; written after the\n"
    "               figure, in the same way (a regular file, replaced whole)\n"
    "               The five options above go with --groups, --curve or\n"
    "               --measures only (--values not with --measures).\n"
    "  --measures FILE.csv\n"
    "               instead, the same plot of the correlation profiles that\n"
    "               ormix-score --measures gives: one point per measure (per\n"
    "               group and measure with --groups, named \"group: measure\"),\n"
    "               the contrast of two measures under the legend when there is\n"
    "               one group. The note says the resamples, level and seed,\n"
    "               and that the points are correlation profiles, not group\n"
    "               mean profiles. With --curve, the curve plot of the\n"
    "               measures' correlations against the octants' angles\n"
    "  --draws FILE, --threads N\n"
    "               as ormix-score takes them\n"
    "  --course     instead, one page: one subject's examinations in the order\n"
    "               of their examination dates (line 3; equal dates in the\n"
    "               order of the names, unreadable ones last) on the report's\n"
    "               circle diagram, each point labelled with its number and\n"
    "               date (a label with no room is its number alone, or left\n"
    "               out), arrows from each to the next, and a table of date,\n"
    "               topic, dominance, love and the octant scores, long texts\n"
    "               shortened; 30 rows fit, a note under the table says what\n"
    "               is left out. Files of several subjects (codes) are refused\n"
    "               unless --any-subject is given; a date that cannot be read is\n"
    "               named on standard error\n"
    "  -h, --help   this text\n"
    "  --version    the version\n"
    "  --           every argument after it is a PATH\n"
    "\n"
    "A file that cannot be read (missing, not a regular file, file too large,\n"
    "dangling link, link loop, ...) and, in a folder, every *.or? entry that\n"
    "is not reported, is named with the reason on standard error and skipped;\n"
    "the exit status is then 1. A file that is not a well-formed archive (8\n"
    "lines each ended by CR LF, line 8 being 128 characters of 0, 1 and 2) is\n"
    "reported as it is read, with \"hiányos: N/128 válasz\" under the heading\n"
    "when it has fewer than 128 answers, and named with a warning and its\n"
    "reason on standard error; it is not skipped. A name that is not valid UTF-8 is shown with\n"
    "each such byte as \\xHH. When the PDF cannot be written, or no file could\n"
    "be read, no PDF is written and the exit status is 2 (1 when files were\n"
    "skipped and none was left); an unknown option is a usage error: this\n"
    "text on standard error, status 2, and so are a missing PATH, --groups\n"
    "with --course and every usage error of ormix-score --groups. Otherwise\n"
    "the status is 0.\n";

// Where the PDF (or picture) goes: painted into memory, then put in place by
// the one writer once it is whole (or written to standard output once the
// last page is done). The file's temporary twin is made before painting, so
// a folder that cannot take it is known at once.
class OutputFile {
public:
    // Keeps the path and, on Unix, sets up the atomic writer in ReplaceSynced mode; the temporary
    // twin is made by open(), not here. For "-" the writer is still constructed with that name,
    // but it is never begun, because open() and commit() bypass it.
    explicit OutputFile(const QByteArray& localPath)
        : m_localPath(localPath)
#ifdef Q_OS_UNIX
        , m_file(localPath, WriteMode::ReplaceSynced)
#endif
    {
    }
    // Painters and writers are handed this in-memory buffer. Nothing reaches the file or standard
    // output before commit(), and the buffer can be used only after open() has succeeded.
    QIODevice* device() { return &m_buffer; }
    // This is an exact byte match: only the bare "-" means standard output, while a path such as
    // "./-" names a file of that name.
    bool toStandardOutput() const { return m_localPath == "-"; }

    // Returns false when either step fails, and every caller then reports that the file cannot be
    // created and returns ToolStatus::NotWritten.
    bool open()
    {
#ifdef Q_OS_UNIX
        // Standard output has no twin, so only the buffer is opened for it.
        if (!toStandardOutput() && !m_file.begin())
            return false;
#endif
        // Opens the buffer's own empty QByteArray for writing. Every page accumulates there until
        // commit().
        return m_buffer.open(QIODevice::WriteOnly);
    }
    // Empty when written; else the reason.
    QString commit()
    {
        // The whole buffer goes out in one call, and only once all painting is done, so a run that
        // fails while painting prints nothing to standard output.
        if (toStandardOutput()) {
            // writeToStandardOutput gives 0 on success and otherwise an errno value, which
            // strerror turns into text. An empty QString means the output was written.
            const int error = writeToStandardOutput(m_buffer.data());
            return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
        }
#ifdef Q_OS_UNIX
        // The && short-circuits: if the write into the twin fails, commit() is not tried, and
        // reason() explains the failed write.
        return m_file.write(m_buffer.data()) && m_file.commit() ? QString() : m_file.reason();
#else
        // Off Unix, the whole buffer is written in one call. writeFileBytes reports failure by
        // throwing RuntimeError, whose message becomes the returned reason.
        try {
            writeFileBytes(QFile::decodeName(m_localPath), m_buffer.data(), FileErrorStyle::InOut);
            return {};
        } catch (const RuntimeError& error) {
            return error.message();
        }
#endif
    }

private:
    // The path in local 8-bit encoding, as given to -o or --values.
    QByteArray m_localPath;
    // Holds the whole output in memory: a long report is kept entirely here before any byte is
    // written.
    QBuffer m_buffer;
#ifdef Q_OS_UNIX
    // Begun in open() and committed in commit(); it is never used for standard output.
    AtomicWrite m_file;
#endif
};

// Reports the output path in native form and returns ToolStatus::NotWritten, the status for an
// output that could not be opened or painted.
int cannotCreate(const ToolCommandLine& commandLine, const QByteArray& outputPath)
{
    commandLine.report(outputPath, QStringLiteral("Cannot create file %1").arg(nativePath(QFile::decodeName(outputPath))));
    return ToolStatus::NotWritten;
}

// Called before the painter begins, so the first page already has the report's resolution and page
// layout. writer.width() in main is then measured in pixels at ReportResolution.
void layOutReportPage(QPdfWriter& writer)
{
    writer.setResolution(ReportResolution);
    writer.setPageLayout(reportPageLayout());
    writer.setCreator(QStringLiteral("ormix-report"));
}


// The modes that make a figure of all the files read: a PDF, or a PNG or
// SVG picture of the same pages (figureFormat).
int writePages(const ToolCommandLine& commandLine, const QByteArray& outputPath, int status, int pages,
               const std::function<void(QPainter&, QSize, int)>& paint, const std::optional<QSizeF>& size = std::nullopt)
{
    // Standard output is always a PDF, whatever else is given. Any other path gets its format from
    // figureFormat, which by the help text goes by a .png or .svg ending.
    const FigureFormat format = outputPath == "-" ? FigureFormat::Pdf : figureFormat(outputPath);
    // Checked before the output is opened, so no twin is made for a refused picture. A plot of
    // more pages than MostPicturePages is refused as a picture but written whole as a PDF.
    if (format != FigureFormat::Pdf && pages > MostPicturePages) {
        commandLine.report(outputPath, QStringLiteral("%1 pages are too many for one picture (%2 at the most); write a PDF")
                                           .arg(pages)
                                           .arg(MostPicturePages));
        return ToolStatus::NotWritten;
    }
    // writeFigure paints into the buffer, and only a figure painted whole reaches commit(). A
    // failure in either opening or painting is reported as a file that cannot be created.
    OutputFile output(outputPath);
    if (!output.open() || !writeFigure(*output.device(), format, pages, paint, size))
        return cannotCreate(commandLine, outputPath);
    // A failed commit is reported with its own reason rather than as "Cannot create file".
    if (const QString failure = output.commit(); !failure.isEmpty()) {
        commandLine.report(outputPath, failure);
        return ToolStatus::NotWritten;
    }
    // On success, the status from reading passes through unchanged, so skipped files still give
    // ToolStatus::Skipped.
    return status;
}

// The values table of --values, put in place as the figure is.
int writeValues(const ToolCommandLine& commandLine, const FigureOptions& figure, const GroupRun& run, int status)
{
    // Returns at once without --values. After a figure that was not written, the table is not
    // written either, so no table stands beside a missing figure.
    if (!figure.valuesPath || status == ToolStatus::NotWritten)
        return status;
    OutputFile output(*figure.valuesPath);
    // QIODevice::write returns -1 on failure, hence the < 0 test. The table takes the figure's
    // language, so its group names match the legend's.
    if (!output.open() || output.device()->write(figureValueTable(run.analysis, run.contrast, figure.style.language)) < 0)
        return cannotCreate(commandLine, *figure.valuesPath);
    if (const QString failure = output.commit(); !failure.isEmpty()) {
        commandLine.report(*figure.valuesPath, failure);
        return ToolStatus::NotWritten;
    }
    return status;
}

// The circle plot, or the curve plot of --curve, in the figure's style.
int writeFigurePages(const ToolCommandLine& commandLine, const QByteArray& outputPath, int status, const GroupPlot& plot,
                     bool curve)
{
    // The area figureArea gives for the figure's size. Only the circle plot uses it, to count the
    // pages its legend needs.
    const QSize area = figureArea(plot.style.size);
    // The curve plot is always one page, so its page index is ignored.
    if (curve)
        return writePages(commandLine, outputPath, status, 1,
                          [&](QPainter& painter, QSize page, int) { paintCurvePlot(painter, page, plot); }, plot.style.size);
    // Pages are counted at ReportResolution from the same plot that is painted, and each page is
    // painted with its own index. The count and the painting must therefore agree on where the
    // legend breaks.
    return writePages(commandLine, outputPath, status, groupPlotPages(area, plot, ReportResolution),
                      [&](QPainter& painter, QSize page, int index) { paintGroupPlot(painter, page, plot, index); },
                      plot.style.size);
}

// The circle plot of --groups, or the curve plot of --curve.
int writeGroupFigure(const ToolCommandLine& commandLine, const QByteArray& outputPath, const GroupRun& run,
                     const FigureOptions& figure, bool curve)
{
    // The plot is built with groupPlotFont(), and then its style is replaced wholesale by the
    // figure options, the size and language among them.
    GroupPlot plot = groupPlot(run.analysis, run.contrast, groupPlotFont());
    plot.style = figure.style;
    // The figure is written first, because the inner call's result is the status that writeValues
    // receives. A figure that was not written therefore skips the table.
    return writeValues(commandLine, figure, run, writeFigurePages(commandLine, outputPath, run.status, plot, curve));
}

// The measures' correlation profiles as points of the group plot (or curves
// of the curve plot): each measure (each group's, named "group: measure",
// when --groups is given) with a defined profile; the contrast under the
// legend when there is one group.
int writeMeasurePlot(const ToolCommandLine& commandLine, const QByteArray& outputPath, const MeasureRun& run,
                     const BootstrapSettings& settings, const FigureOptions& figure, bool grouped, bool curve)
{
    // The measures' rows are put into the shape the group plot takes: the settings for its note,
    // and one SummaryRow per point.
    GroupAnalysis points;
    points.settings = settings;
    std::optional<SummaryRow> contrast;
    for (const MeasureRow& row : run.rows) {
        SummaryRow point = row.summary;
        // With --groups, names such as "women: age" tell the same measure of two groups apart
        // within one legend.
        if (grouped)
            point.name = row.group + QStringLiteral(": ") + point.name;
        // A row with a count of zero is taken as the contrast row. If several rows had a zero
        // count, the last one read would be kept.
        if (!point.count)
            contrast = point;
        else if (!std::isnan(point.elevation))
            points.groups.push_back(point);
    }
    // The contrast is kept only when the run has one group; with two or more groups, its row is
    // dropped from the figure.
    if (run.groups.size() > 1)
        contrast.reset();
    GroupPlot plot = groupPlot(points, contrast, groupPlotFont());
    plot.style = figure.style;
    // Marks the points as correlation profiles, so the figure's note tells them apart from group
    // mean profiles.
    plot.correlations = true;
    return writeFigurePages(commandLine, outputPath, run.status, plot, curve);
}

// Paints one page at the area's width. No size is passed, so writePages gets its default of
// std::nullopt.
int writeCourse(const ToolCommandLine& commandLine, const QByteArray& outputPath, const CourseRun& run)
{
    // The page takes run.exams as readCourse left them, together with the report's initial font.
    const CoursePage page { run.exams, initialReportFont() };
    return writePages(commandLine, outputPath, run.status, 1,
                      [&](QPainter& painter, QSize area, int) { paintCoursePage(painter, area.width(), page); });
}

} // namespace

// Parses and checks every option, then reads all input, and only then creates the Qt application
// and writes one of four outputs: a measure plot, a group or curve figure, a course page, or the
// per-file report PDF.
int main(int argc, char** argv)
{
    ToolCommandLine commandLine("ormix-report", Help);
    const QCommandLineOption outputOption(QStringLiteral("o"), QString(), QStringLiteral("OUT.pdf"));
    commandLine.addOption(outputOption);
    const QString groups = QStringLiteral("groups");
    const QString course = QStringLiteral("course");
    const QString curve = QStringLiteral("curve");
    commandLine.addOption(QCommandLineOption(groups));
    commandLine.addOption(QCommandLineOption(course));
    commandLine.addOption(QCommandLineOption(curve));
    addGroupOptions(commandLine);
    addFigureOptions(commandLine);
    addCourseOptions(commandLine);
    // Any status returned here ends the run before any file is read.
    if (const std::optional<int> status = commandLine.parse(argc, argv))
        return *status;
    // --measures counts as a group figure here, so it clashes with --course just as --groups does.
    if ((commandLine.isSet(groups) || measureMode(commandLine)) && commandLine.isSet(course))
        return commandLine.usageError(QStringLiteral("--groups and --course make different pages: give one"));
    // --curve goes with --groups only under --measures, where --groups splits the measures by
    // group. For example, --measures m.csv --groups --curve passes, while --groups --curve alone
    // is refused.
    if (commandLine.isSet(curve) && (commandLine.isSet(groups) || commandLine.isSet(course)) && !measureMode(commandLine))
        return commandLine.usageError(QStringLiteral("--curve makes a page of its own: give it without --groups and --course"));
    if (commandLine.isSet(QStringLiteral("any-subject")) && !commandLine.isSet(course))
        return commandLine.usageError(QStringLiteral("--any-subject goes with --course"));
    // True for all three figure modes. readGroupOptions and readFigureOptions are told through it
    // whether their options apply; the plain report and --course give false.
    const bool groupFigure = commandLine.isSet(groups) || commandLine.isSet(curve) || measureMode(commandLine);
    GroupOptions options;
    if (const std::optional<int> status = readGroupOptions(commandLine, groupFigure, options))
        return *status;
    FigureOptions figure;
    if (const std::optional<int> status = readFigureOptions(commandLine, groupFigure, figure))
        return *status;
    // Checked only after the figure options are read, since valuesPath is known only then.
    if (figure.valuesPath && measureMode(commandLine))
        return commandLine.usageError(QStringLiteral("--values goes with --groups or --curve: ormix-score --measures writes the measures' table"));
    if (!commandLine.isSet(QStringLiteral("o")))
        return commandLine.usageError(QStringLiteral("-o OUT.pdf is missing"));
    // Kept as bytes in the local encoding, because this same value is compared with "-" and with
    // the --values path.
    const QByteArray outputPath = commandLine.value(QStringLiteral("o"));
    // The output is checked before any file is read, so a refused -o costs no reading.
    if (const std::optional<QString> refused = refusedOutput(outputPath)) {
        commandLine.report(outputPath, *refused);
        return ToolStatus::NotWritten;
    }
    if (figure.valuesPath) {
        // This is a plain byte comparison, so "a.csv" and "./a.csv" are not caught here as the
        // same file.
        if (*figure.valuesPath == outputPath)
            return commandLine.usageError(QStringLiteral("--values names the figure's own file: give another"));
        if (const std::optional<QString> refused = refusedOutput(*figure.valuesPath)) {
            commandLine.report(*figure.valuesPath, *refused);
            return ToolStatus::NotWritten;
        }
    }
    // Shadows the namespace-level function of the same name; the :: reaches the one in the unnamed
    // namespace.
    const auto cannotCreate = [&] { return ::cannotCreate(commandLine, outputPath); };

    // Read before Qt starts, so that a usage error comes first on standard error.
    GroupRun groupRun;
    MeasureRun measureRun;
    CourseRun courseRun;
    // At most one reading step runs here. The per-file report reads nothing at this point, because
    // its files are read and painted one at a time below.
    if (measureMode(commandLine)) {
        if (const std::optional<int> status = readMeasures(commandLine, options, measureRun))
            return *status;
    } else if (groupFigure) {
        if (const std::optional<int> status = readGroups(commandLine, options, groupRun))
            return *status;
    } else if (commandLine.isSet(course)) {
        if (const std::optional<int> status = readCourse(commandLine, courseRun))
            return *status;
    }

    // Fonts and painting need the application object, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Not given the arguments: a PATH such as "-platform" is not Qt's.
    int qtArgc = 1;
    // QGuiApplication keeps a reference to its argc, so qtArgc must live as long as app does; of
    // argv, only the first entry is used.
    QGuiApplication app(qtArgc, argv);
    // Each of these modes writes its whole output and returns its status. Only the per-file report
    // goes on below.
    if (measureMode(commandLine))
        return writeMeasurePlot(commandLine, outputPath, measureRun, options.settings, figure, commandLine.isSet(groups),
                                commandLine.isSet(curve));
    if (groupFigure)
        return writeGroupFigure(commandLine, outputPath, groupRun, figure, commandLine.isSet(curve));
    if (commandLine.isSet(course))
        return writeCourse(commandLine, outputPath, courseRun);

    // The per-file report: each file read becomes one page of a single PDF, painted into memory.
    OutputFile output(outputPath);
    if (!output.open())
        return cannotCreate();
    // The PDF writer draws into the output's buffer, never directly into the file.
    QPdfWriter writer(output.device());
    layOutReportPage(writer);
    // The painter is not begun yet. The first file to arrive begins it, so a run that reads no
    // file never starts a page.
    QPainter painter;

    // The scoring key is applied once, and the same record is then passed for every file's page.
    ExamRecord record;
    applyScoringKey(record);
    const QFont font = initialReportFont();
    int status = ToolStatus::Done;
    int pages = 0;
    // Set when the painter cannot begin. Later files are then ignored, and the loop returns after
    // the current path.
    bool painterFailed = false;
    const ArchivePathVisitor visitor {
        [&](const QString& shown, const QByteArray& bytes) {
            if (painterFailed)
                return;
            // A malformed archive is warned about on standard error but still reported, as far as
            // parseArchive reads it.
            if (const QString warning = malformedArchiveWarning(shown, bytes); !warning.isEmpty())
                std::fprintf(stderr, "ormix-report: %s\n", qUtf8Printable(warning));
            // The first page comes with begin(), and each later file needs newPage() first, so the
            // page count always equals the count of files painted.
            if (pages == 0) {
                if (!painter.begin(&writer)) {
                    painterFailed = true;
                    return;
                }
            } else {
                writer.newPage();
            }
            // writer.width() is the page's width in device pixels at the ReportResolution set by
            // layOutReportPage.
            paintReport(painter, writer.width(), archiveReportData(record, parseArchive(bytes), font));
            ++pages;
        },
        [&](const QString& shown, const QString& reason) {
            std::fprintf(stderr, "ormix-report: %s: %s\n", qUtf8Printable(shown), qUtf8Printable(reason));
            // A skipped file does not stop the run; it only turns the status to
            // ToolStatus::Skipped.
            status = ToolStatus::Skipped;
        },
    };
    // The painter failure is checked after each path, because the visitor can only return early
    // from its own call.
    for (const QByteArray& path : commandLine.paths()) {
        readArchivePath(path, visitor);
        if (painterFailed)
            return cannotCreate();
    }

    // With no page painted, the painter never began and nothing is committed. nothingRead is given
    // the status, so it knows whether files were skipped.
    if (pages == 0)
        return nothingRead(commandLine, status);
    // end() finishes the PDF into the buffer. Committing before it would put an incomplete file in
    // place.
    painter.end();
    if (const QString failure = output.commit(); !failure.isEmpty()) {
        commandLine.report(outputPath, failure);
        return ToolStatus::NotWritten;
    }
    // Done, or Skipped when some file could not be read.
    return status;
}
