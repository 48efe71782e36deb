#pragma once
// A CUPS print server of the test's own: cupsd with its configuration,
// spool, logs and socket in a temporary folder, and this process's printing
// (Qt's printers, lpadmin, lpstat) pointed at it. Nothing of the machine's
// own printing is read or changed, and it all goes with the folder.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrivateCups {
public:
    PrivateCups() = default;
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts cupsd and waits until it answers. Empty when it runs;
    // otherwise why it cannot (a missing package, what cupsd logged).
    QString start();

    // Adds an enabled queue on the PDF printer's driver whose device is the
    // file deviceFile(queue). Empty on success, otherwise lpadmin's words.
    QString addPdfPrinterQueue(const QString& queue);
    QString deviceFile(const QString& queue) const;

    // Waits until no job of `queue` is pending and returns the ids of its
    // finished jobs ("queue-1", ...); what it has when `msecs` run out.
    QStringList waitForFinishedJobs(const QString& queue, int msecs);
    // The document of a job as the queue received it (the spool keeps it).
    QString receivedDocument(const QString& jobId) const;
    // The page log's line of a job once it is done: "queue N total PAGES [TITLE]".
    QString pageLogLine(const QString& jobId) const;
    // The error log's lines of errors and warnings, for failure messages.
    QString logProblems() const;

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Named plainly: the device's file URI and the socket take it as it is.
    QTemporaryDir m_dir { QDir::tempPath() + QStringLiteral("/ormix-cups-XXXXXX") };
    QProcess m_cupsd;
};

// A PostScript file's page `page` (from 1) drawn by Ghostscript at `dpi`
// in grey without smoothing, as pdfPageImage() draws a PDF page; null when
// it cannot be drawn.
QImage postScriptPageImage(const QString& path, int page, int dpi);
