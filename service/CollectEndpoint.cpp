/*
 * Checks usage pings, hands the good ones to the shared UsageCounter, and prints that counter's
 * rows as a table. Nothing is counted until all five parameters have passed.
 */
#include "service/CollectEndpoint.h"

#include <QRegularExpression>

#include <algorithm>

namespace service {
namespace {

const std::array<std::string, 3> kEvents {"Install", "Start", "ShowManually"};

// The value of a key given exactly once; empty otherwise.
std::string single(const QueryParams &params, const std::string &key)
{
    const auto [first, last] = params.equal_range(key);
    // A repeated key gives the same empty string as a missing one, and handle() refuses both.
    return std::distance(first, last) == 1 ? first->second : std::string();
}

bool isVersion(const std::string &text)
{
    // One to four groups of one to four digits: "2.10" matches, "2." and "1.2.3.4.5" do not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,4}){0,3}$"));
    return pattern.match(QString::fromStdString(text)).hasMatch();
}

} // namespace

HttpReply CollectEndpoint::handle(const QueryParams &params)
{
    const std::string event = single(params, "cd");
    const std::string version = single(params, "av");
    if (single(params, "v") != "1" || single(params, "t") != "appview"
        || single(params, "an") != "nimbolux" || !isVersion(version)
        || std::find(kEvents.begin(), kEvents.end(), event) == kEvents.end())
        return HttpReply::text(400, QStringLiteral("not a usage ping of Nimbolux"));
    m_counter.count(QString::fromStdString(event), QString::fromStdString(version));
    return {204, "text/plain; charset=utf-8", {}, {}};
}

HttpReply renderUsageTable(const UsageCounter &counter)
{
    QString table = QStringLiteral("day         event         version  count\n");
    for (const UsageCounter::Row &row : counter.rows()) {
        // Negative widths pad on the right. They must agree with the header line above: 10, 13 and
        // 8 characters, where the longest event name takes 12.
        table += QStringLiteral("%1  %2 %3 %4\n")
                     .arg(row.day.toString(Qt::ISODate), -10)
                     .arg(row.event, -13)
                     .arg(row.version, -8)
                     .arg(row.count);
    }
    return {200, "text/plain; charset=utf-8", table.toUtf8(), {{"Cache-Control", "no-store"}}};
}

} // namespace service
