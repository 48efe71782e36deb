/*
 * Builds the ten archive names proposed for a subject's code, and works out from their taken marks
 * which names the save dialog steps through and which it preselects.
 */
#include "record/save_names.h"

QStringList proposedArchiveNames(const QString& code)
{
    QStringList names { code + QStringLiteral(".orx") };
    for (int k = 1; k < ProposedNameCount; ++k)
        names.append(code + QStringLiteral(".or%1").arg(k));
    return names;
}

QList<int> preselectionSteps(const std::array<bool, ProposedNameCount>& taken)
{
    QList<int> steps { 0 };
    // The mark of the last name (.or9) is never looked at.
    for (int k = 0; k + 1 < ProposedNameCount; ++k) {
        if (taken[k])
            steps.append(k + 1);
    }
    return steps;
}

int preselectedName(const std::array<bool, ProposedNameCount>& taken)
{
    // For example, with .orx and .or3 taken the steps are 0, 1, 4, so .or4 is preselected.
    return preselectionSteps(taken).constLast();
}
