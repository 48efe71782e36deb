// ormix-score: scores archive files for research, with the program's own
// reader and scoring, and prints one CSV row per file.
#include "common/errors.h"
#include "record/archive_format.h"
#include "results/archive_listing.h"
#include "results/score_table.h"
#include "common/version.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>

namespace {

// Printed to standard output for -h or --help; with no path at all it goes to standard error and
// the status is 2.
const char Help[] =
    "Usage: ormix-score PATH...\n"
    "\n"
    "Scores Ormix archive files and prints one CSV row per file to standard\n"
    "output (UTF-8, fields quoted as RFC 4180 says, lines ending with CR LF).\n"
    "Each PATH is an archive file or a folder; of a folder its *.or? files are\n"
    "scored, in alphabetical order with case ignored.\n"
    "\n"
    "Columns:\n"
    "  file                 the path of the file\n"
    "  code                 the file name before its first '.'\n"
    "  name, birth_date, exam_date, examiner, education, topic\n"
    "                       lines 1 to 6 of the file\n"
    "  sex                  line 7 as stored (1 male, 0 female, 2 neither)\n"
    "  A,P,B,C,...,O        the 16 segment counts (0 to 8), in circle order\n"
    "  AP,BC,DE,FG,HI,JK,LM,NO  the octant scores (0 to 16)\n"
    "  dominance, love      the converted indices (0 to 100 scale)\n"
    "Then the structural summary of the octant profile, the cosine curve that\n"
    "fits the eight scores best with the octants at LM 0, NO 45, AP 90, ...,\n"
    "JK 315 degrees (3 decimals, the displacement 1, a dot before them):\n"
    "  elevation            the mean of the eight octant scores\n"
    "  x, y                 the profile's pull towards LM and towards AP:\n"
    "                       (2/8) times the sum of score*cos and score*sin\n"
    "  amplitude            how sharply the profile points one way, sqrt(x^2+y^2)\n"
    "  displacement         where it points, in degrees from 0.0 to 359.9;\n"
    "                       empty when the amplitude is zero\n"
    "  fit                  R^2, the share of the profile's variation that the\n"
    "                       fitted cosine describes; empty when\n"
    "                       all eight scores are equal\n"
    "\n"
    "A file that cannot be read is named with the reason on standard error\n"
    "and skipped; the exit status is then 1, otherwise 0.\n"
    "\n"
    "ormix-score --version prints the version.\n";

// Standard output in large blocks: a folder may hold many thousand files.
class Output {
public:
    // Rows still held are written when main returns and out is destroyed.
    ~Output() { flush(); }
    void write(const QByteArray& bytes)
    {
        m_buffer += bytes;
        // Buffered rows go out once they reach 64 KiB (1 << 16 bytes), so memory stays bounded
        // however many files a folder holds.
        if (m_buffer.size() >= 1 << 16)
            flush();
    }
    void flush()
    {
        // The C stream is flushed as well, so what is written here precedes anything printed to
        // standard error afterwards.
        std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), stdout);
        std::fflush(stdout);
        m_buffer.clear();
    }

private:
    QByteArray m_buffer;
};

void reportFailure(Output& out, const QString& path, const QString& reason)
{
    // Rows already scored come first, so the two streams stay in order.
    out.flush();
    std::fprintf(stderr, "ormix-score: %s: %s\n", qUtf8Printable(path), qUtf8Printable(reason));
}

// The files a PATH names: itself, or a folder's archive files.
QStringList filesOf(const QString& path)
{
    // Anything that is not a folder is passed on as one file, for the reader to judge.
    if (!QFileInfo(path).isDir())
        return { path };
    const QDir folder(path);
    QStringList files;
    // A RuntimeError from the listing reaches main, which reports the path and goes on with the
    // next one.
    for (const QString& name : archiveFolderListing(path))
        files.append(folder.filePath(name));
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList paths;
    // Help or version anywhere on the line ends the program at once, before any scoring; every
    // other argument, one beginning with '-' too, is a path.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Help, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("ormix-score " ORMIX_VERSION "\n", stdout);
            return 0;
        }
        paths.append(QString::fromLocal8Bit(argv[i]));
    }
    if (paths.isEmpty()) {
        std::fputs(Help, stderr);
        return 2;
    }

    Output out;
    ArchiveScorer scorer;
    int status = 0;
    // The header row is written first, even when no file can be read.
    out.write(scoreTableHeader());
    for (const QString& path : paths) {
        QStringList files;
        try {
            files = filesOf(path);
        } catch (const RuntimeError& error) {
            reportFailure(out, path, error.message());
            status = 1;
            continue;
        }
        for (const QString& file : files) {
            try {
                // Reading and scoring both sit inside the try, so a file that fails either way
                // loses only its own row; one scorer serves every file.
                out.write(scorer.row(file, readArchiveFile(file)));
            } catch (const RuntimeError& error) {
                reportFailure(out, file, error.message());
                status = 1;
            }
        }
    }
    // Status 1 when any path or file was skipped, else 0.
    return status;
}
