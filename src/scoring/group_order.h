#pragma once
// The order of group names: as a Hungarian reader looks them up (the
// Hungarian collation: Á beside A, É beside E, ...; digits by the numbers
// they make, so "csoport 2" comes before "csoport 10"), names the collation
// takes as equal in the order of their code units, so that the order is
// total and the same on every run. The table, the plot and its legend all
// list groups in this order.
#include <QString>

bool groupOrderLess(const QString& a, const QString& b);
