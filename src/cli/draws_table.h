#pragma once
// The bootstrap draws of a run in long format, for a researcher's own
// analysis of them: one CSV row per resample and value,
//   group,measure,resample,parameter,value,boots,level,seed
// measure empty in the group modes, resample from 1, parameter one of
// elevation, x, y, amplitude, displacement, value with the digits that read
// back as the double computed (empty for a displacement without direction
// or a correlation without spread).
#include "scoring/group_summary.h"

#include <QByteArray>
#include <QString>

class DrawsTable {
public:
    explicit DrawsTable(const BootstrapSettings& made);
    void add(const QString& group, const QString& measure, const GroupResamples& resamples);
    const QByteArray& bytes() const { return m_bytes; }

private:
    BootstrapSettings m_made;
    QByteArray m_provenance;
    QByteArray m_bytes;
};
