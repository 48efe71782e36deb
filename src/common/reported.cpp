/*
 * Sends a failure message to the running application when it is a FailureReporter, and otherwise
 * to standard error.
 */
#include "common/reported.h"

#include <QCoreApplication>
#include <cstdio>

void reportFailure(const QString& message)
{
    if (auto* reporter = dynamic_cast<FailureReporter*>(QCoreApplication::instance())) {
        reporter->reportError(message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(errorBoxText(message)));
}
