/*
 * Reads an archive file, parses it, and when its bytes are no well-formed archive shows a single
 * message over `parent`; the parsed content is returned either way.
 */
#include "state/archive_opening.h"

#include "common/reported.h"
#include "common/file_reader.h"
#include "record/archive_check.h"
#include "state/program_state.h"

ArchiveContent openArchiveFile(ProgramState& state, QWidget* parent, const QString& path)
{
    const QByteArray bytes = readFileBytes(path, FileErrorStyle::InOut);
    ArchiveContent content = parseArchive(bytes);
    if (const ArchiveFault fault = archiveFault(bytes))
        state.platform().showMessage(parent, programTitle(),
                                   malformedArchiveMessage(nativePath(path), fault, answeredItems(content)));
    return content;
}
