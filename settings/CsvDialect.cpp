/*
 * Converts between the raw bytes of a table file and its column values, in both directions.
 * splitLines cuts at line ends without regard to quotes, so a quoted value cannot span lines;
 * recordValues and recordLine then work on one line at a time, where quotes do count.
 */
#include "settings/CsvDialect.h"

namespace settings::csv {

namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ',';

} // namespace

QList<QByteArray> splitLines(const QByteArray &content)
{
    QList<QByteArray> lines;
    const char *const end = content.constData() + content.size();
    const char *start = content.constData();
    // p runs up to end itself so that a last line without a line break is still added. In "a\r\nb"
    // the LF finds start at its own position and adds nothing, which is also how empty lines drop
    // out.
    for (const char *p = start; p <= end; ++p) {
        if (p != end && *p != '\r' && *p != '\n')
            continue;
        if (p > start)
            lines.append(QByteArray(start, p - start));
        start = p + 1;
    }
    return lines;
}

QStringList headerNames(const QByteArray &line)
{
    QStringList names;
    for (const QByteArray &name : line.split(kSeparator))
        names.append(QString::fromUtf8(name));
    return names;
}

QStringList recordValues(const QByteArray &line)
{
    QStringList values;
    values.reserve(line.count(kSeparator) + 1);
    // Most lines hold neither quotes nor NULs: their values are plain slices.
    if (!line.contains(kQuote) && !line.contains('\0')) {
        qsizetype start = 0;
        for (qsizetype end; (end = line.indexOf(kSeparator, start)) >= 0; start = end + 1)
            values.append(QString::fromUtf8(line.constData() + start, end - start));
        values.append(QString::fromUtf8(line.constData() + start, line.size() - start));
        return values;
    }
    QByteArray value;
    bool quoted = false;
    // Set by a NUL until the next separator outside quotes. Marks still switch quoted mode
    // meanwhile, so a quoted comma in the dropped part does not split the field.
    bool cut = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == kQuote) {
            if (quoted && i + 1 < line.size() && line[i + 1] == kQuote) {
                if (!cut)
                    value.append(kQuote);
                ++i;
            } else {
                // Marks may stand in the middle of a value: a"b,c"d,e gives the two values ab,cd
                // and e.
                quoted = !quoted;
            }
        } else if (c == kSeparator && !quoted) {
            values.append(QString::fromUtf8(value));
            value.clear();
            cut = false;
        } else if (c == '\0') {
            cut = true;
        } else if (!cut) {
            value.append(c);
        }
    }
    values.append(QString::fromUtf8(value));
    return values;
}

QByteArray recordLine(const QStringList &values)
{
    QByteArray line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line.append(kSeparator);
        QByteArray value = values[i].toUtf8();
        if (value.contains(kSeparator) || value.contains(kQuote)) {
            // Doubled before the outer marks are added, since those must stay single: a"b becomes
            // "a""b".
            value.replace("\"", "\"\"");
            value = kQuote + value + kQuote;
        }
        line.append(value);
    }
    return line;
}

} // namespace settings::csv
