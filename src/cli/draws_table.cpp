/*
 * Builds the long-format bootstrap draws CSV in memory: the constructor writes the header and
 * prepares the provenance suffix once, and each add call appends five rows per resample, one per
 * parameter, after the rows already there.
 */
#include "cli/draws_table.h"

#include "cli/group_table.h"
#include "cli/score_table.h"

#include <charconv>
#include <cmath>

DrawsTable::DrawsTable(const BootstrapSettings& made)
    : m_made(made)
    , m_bytes("group,measure,resample,parameter,value,boots,level,seed\r\n")
{
    appendProvenance(m_provenance, made);
}

void DrawsTable::add(const QString& group, const QString& measure, const GroupResamples& resamples)
{
    const std::pair<const char*, const std::vector<double>*> parameters[] = {
        { "elevation", &resamples.elevation }, { "x", &resamples.x }, { "y", &resamples.y },
        { "amplitude", &resamples.amplitude }, { "displacement", &resamples.displacement },
    };
    const QByteArray start = csvField(group) + ',' + csvField(measure) + ',';
    // The resample count comes from the elevation vector; the other four vectors are read at the
    // same index, so they must be no shorter.
    for (std::size_t r = 0; r < resamples.elevation.size(); ++r) {
        for (const auto& [name, values] : parameters) {
            m_bytes += start;
            m_bytes += QByteArray::number(qulonglong(r + 1));
            m_bytes += ',';
            m_bytes += name;
            m_bytes += ',';
            const double value = (*values)[r];
            // A NaN stays an empty field; to_chars without a precision writes the shortest digits
            // that read back as the same double.
            if (!std::isnan(value)) {
                char digits[32];
                m_bytes.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
            }
            m_bytes += m_provenance;
            m_bytes += "\r\n";
        }
    }
}
