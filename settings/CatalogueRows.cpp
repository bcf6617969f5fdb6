#include "settings/CatalogueRows.h"

#include "settings/CsvDialect.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace settings::CatalogueRows {
namespace {

// The first value of `line` when it is nothing but a few digits.
std::optional<int> plainLeadingId(QByteArrayView line)
{
    constexpr qsizetype kMostDigits = 9;
    qsizetype digits = 0;
    int id = 0;
    for (; digits < line.size() && digits <= kMostDigits; ++digits) {
        const char c = line.at(digits);
        if (c == ',')
            break;
        if (c < '0' || c > '9')
            return std::nullopt;
        id = id * 10 + (c - '0');
    }
    if (digits == 0 || digits > kMostDigits)
        return std::nullopt;
    return id;
}

// Calls `visit` with every non-empty line after the first non-empty one; a
// line ends at LF or CR, as the tables split them.
template<typename Visit> void forEachRecordLine(QByteArrayView content, Visit visit)
{
    bool header = true;
    while (!content.isEmpty()) {
        qsizetype end = content.indexOf('\n');
        if (end < 0)
            end = content.size();
        if (const qsizetype cr = content.first(end).indexOf('\r'); cr >= 0)
            end = cr;
        const QByteArrayView line = content.first(end);
        content = content.sliced(std::min(end + 1, content.size()));
        if (!line.isEmpty() && !std::exchange(header, false))
            visit(line);
    }
}

} // namespace

QList<QStringList> withIds(const QByteArray &content, const QSet<int> &ids)
{
    QList<QStringList> rows;
    forEachRecordLine(content, [&](QByteArrayView line) {
        const std::optional<int> id = plainLeadingId(line);
        if (!id || ids.contains(*id))
            rows << csv::recordValues(line.toByteArray());
    });
    return rows;
}

} // namespace settings::CatalogueRows
