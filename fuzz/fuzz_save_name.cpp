// The save-name proposal: every code the code field accepts gives ten names
// that each stay inside the archive folder, and the preselection is one of
// the names the dialog selects on its way.
#include "record/save_names.h"
#include "subject/text_validators.h"
#include "fuzz_support.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::array<bool, ProposedNameCount> taken {};
    if (size >= 2) {
        const unsigned bits = data[0] | data[1] << 8;
        for (int k = 0; k < ProposedNameCount; ++k)
            taken[k] = bits >> k & 1;
        data += 2;
        size -= 2;
    }
    const QList<int> steps = preselectionSteps(taken);
    FUZZ_CHECK(steps.constFirst() == 0);
    for (qsizetype i = 1; i < steps.size(); ++i)
        FUZZ_CHECK(steps.at(i) > steps.at(i - 1) && steps.at(i) < ProposedNameCount && taken[steps.at(i) - 1]);
    FUZZ_CHECK(preselectedName(taken) == steps.constLast());

    QString code = QString::fromUtf8(fuzzBytes(data, size));
    int position = int(code.size());
    SubjectCodeValidator validator;
    if (validator.validate(code, position) != QValidator::Acceptable)
        return 0;

    static const QString folder = QStringLiteral("/srv/ormix/archivum");
    const QStringList names = proposedArchiveNames(code);
    FUZZ_CHECK(names.size() == ProposedNameCount);
    for (const QString& name : names) {
        FUZZ_CHECK(name.startsWith(code));
        const QString path = QDir::cleanPath(QDir(folder).filePath(name));
        FUZZ_CHECK(QFileInfo(path).path() == folder);
        FUZZ_CHECK(QFileInfo(path).fileName() == name);
    }
    return 0;
}
