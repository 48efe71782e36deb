#pragma once
// The archive names the save dialog proposes for a subject: the code with
// ".orx" for the first examination and ".or1" to ".or9" for later ones.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

constexpr int ProposedNameCount = 10;

// The ten names in their fixed order: code.orx, code.or1 .. code.or9.
QStringList proposedArchiveNames(const QString& code);

// The names the dialog selects one after another while it opens, given which
// of the ten are taken: the first, then the one after every taken name among
// the first nine. The last one is the preselected name.
QList<int> preselectionSteps(const std::array<bool, ProposedNameCount>& taken);
// The preselected name: the one after the last taken one among .orx to
// .or8; .orx when none of them is taken.
int preselectedName(const std::array<bool, ProposedNameCount>& taken);
