/*
 * Holds a registry as an ordered list of keys with their entries, and turns it from and into a
 * line-based text. parse reads a header line, then bracketed key lines and the name=value lines
 * that belong to the key above; serialize writes the same form back. Lines that cannot be read are
 * left out of the document, so writing it back drops them. Later lookups compare names without
 * regard to case, while the spelling first stored is kept.
 */
#include "platform/RegistryDocument.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace platform {
namespace {

const QByteArray kHeader = QByteArrayLiteral("Nimbolux registry 1");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value has to stay on one line, so a line feed becomes a backslash and n; backslashes are
// doubled to keep the two apart. A quote gets a backslash, or it would end the text early.
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// Reads a quoted text at `pos`; leaves `pos` after the closing quote.
std::optional<QString> readQuoted(const QString &line, qsizetype &pos)
{
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        if (c == QLatin1Char('\\')) {
            if (++pos >= line.size())
                return std::nullopt;
            // Only the escapes that quoted writes are accepted; any other makes the text
            // unreadable instead of being guessed at.
            const QChar escaped = line[pos];
            if (escaped == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (escaped == QLatin1Char('"') || escaped == QLatin1Char('\\'))
                out += escaped;
            else
                return std::nullopt;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::optional<RegistryValue> parseValue(QStringView data)
{
    if (data.startsWith(u"dword:")) {
        const QStringView digits = data.mid(6);
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        // Exactly eight digits, as valueText writes them: dword:0000001f is 31, dword:1f is
        // refused.
        if (!ok || digits.size() != 8)
            return std::nullopt;
        return RegistryValue::dword(number);
    }
    if (data.startsWith(u"hex:")) {
        QByteArray bytes;
        const QStringView list = data.mid(4);
        // hex: alone stands for no bytes. Splitting the empty list would give one empty part,
        // which the check below refuses.
        if (!list.isEmpty()) {
            for (QStringView part : list.split(u',')) {
                bool ok = false;
                const uint byte = part.toUInt(&ok, 16);
                if (!ok || part.size() != 2)
                    return std::nullopt;
                bytes.append(static_cast<char>(byte));
            }
        }
        return RegistryValue::binary(bytes);
    }
    const QString line = data.toString();
    qsizetype pos = 0;
    const auto text = readQuoted(line, pos);
    if (!text || pos != line.size())
        return std::nullopt;
    return RegistryValue::string(*text);
}

// `"name"=value`, or nullopt when the line is not in that form.
std::optional<std::pair<QString, RegistryValue>> parseEntry(const QString &line)
{
    qsizetype pos = 0;
    const auto name = readQuoted(line, pos);
    // pos stands after the closing quote, so an equals sign inside the name does not split the
    // line.
    if (!name || pos >= line.size() || line[pos] != QLatin1Char('='))
        return std::nullopt;
    const auto value = parseValue(QStringView(line).mid(pos + 1));
    if (!value)
        return std::nullopt;
    return std::pair(*name, *value);
}

// The line without its end, or nullopt when it is not UTF-8: such a text is
// never read as replacement characters and written back so.
std::optional<QString> utf8Line(QByteArrayView bytes)
{
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    // Stateless makes a sequence cut off at the end of the line an error instead of holding it for
    // a next call. The result has to become a QString before hasError is asked, since the decoding
    // happens in that conversion.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString line = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return line;
}

QString valueText(const RegistryValue &value)
{
    switch (value.type) {
    case RegistryValue::Type::DWord:
        return QStringLiteral("dword:%1").arg(value.number, 8, 16, QLatin1Char('0'));
    case RegistryValue::Type::String:
        return quoted(value.text);
    case RegistryValue::Type::Binary:
        break;
    }
    QStringList bytes;
    // char may be signed; without the cast the byte ff could become a negative number, not two
    // digits.
    for (char byte : value.bytes)
        bytes << QStringLiteral("%1").arg(static_cast<uchar>(byte), 2, 16, QLatin1Char('0'));
    return QStringLiteral("hex:") + bytes.join(QLatin1Char(','));
}

} // namespace

QString RegistryDocument::normalizedKey(const QString &key)
{
    QString path = key;
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

std::optional<RegistryDocument> RegistryDocument::parse(
    const QByteArray &text, QList<int> *damagedLines)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kHeader)
        return std::nullopt;
    RegistryDocument document;
    // -1 means no key line so far: an entry before the first key counts as damaged, as it belongs
    // nowhere.
    qsizetype current = -1;
    // Each key's place by its case-folded path: looking every key up in the
    // list would take quadratic time, minutes for a hundred thousand keys.
    QHash<QString, qsizetype> keyIndexes;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::optional<QString> line = utf8Line(lines[i]);
        // The line feed that ends the text leaves an empty last piece, which is no damage.
        if (line && line->isEmpty())
            continue;
        if (line && line->startsWith(QLatin1Char('[')) && line->endsWith(QLatin1Char(']'))) {
            const QString path = normalizedKey(line->mid(1, line->size() - 2));
            // A path of separators alone is empty by now and falls through to the damaged lines.
            if (!path.isEmpty()) {
                // A key named again goes on where it stood.
                const QString folded = path.toCaseFolded();
                current = keyIndexes.value(folded, -1);
                if (current < 0) {
                    current = document.m_keys.size();
                    document.m_keys.append({path, {}});
                    keyIndexes.insert(folded, current);
                }
                continue;
            }
        } else if (const auto entry = line && current >= 0 ? parseEntry(*line) : std::nullopt) {
            // Repeated names are not merged: value finds the first of them, and setValue changes
            // that one.
            document.m_keys[current].entries.append({entry->first, entry->second});
            continue;
        }
        if (damagedLines)
            damagedLines->append(static_cast<int>(i + 1));
    }
    return document;
}

QByteArray RegistryDocument::serialize() const
{
    QString out = QString::fromLatin1(kHeader) + QLatin1Char('\n');
    for (const Key &key : m_keys) {
        out += QLatin1Char('[') + key.path + QStringLiteral("]\n");
        for (const Entry &entry : key.entries)
            out += quoted(entry.name) + QLatin1Char('=') + valueText(entry.value) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

qsizetype RegistryDocument::keyIndex(const QString &key) const
{
    const QString path = normalizedKey(key);
    const auto it = std::find_if(
        m_keys.begin(), m_keys.end(), [&](const Key &k) { return sameName(k.path, path); });
    return it == m_keys.end() ? -1 : it - m_keys.begin();
}

RegistryDocument::Key *RegistryDocument::findKey(const QString &key)
{
    const qsizetype index = keyIndex(key);
    // The pointer goes into m_keys and can be relied on only until a key is added.
    return index < 0 ? nullptr : &m_keys[index];
}

const RegistryDocument::Key *RegistryDocument::findKey(const QString &key) const
{
    return const_cast<RegistryDocument *>(this)->findKey(key);
}

bool RegistryDocument::hasKey(const QString &key) const
{
    return findKey(key) != nullptr;
}

void RegistryDocument::addKey(const QString &key)
{
    if (!hasKey(key))
        m_keys.append({normalizedKey(key), {}});
}

const RegistryValue *RegistryDocument::value(const QString &key, const QString &name) const
{
    const Key *k = findKey(key);
    if (!k)
        return nullptr;
    for (const Entry &entry : k->entries) {
        if (sameName(entry.name, name))
            return &entry.value;
    }
    return nullptr;
}

void RegistryDocument::setValue(const QString &key, const QString &name, const RegistryValue &value)
{
    addKey(key);
    // Looked up after addKey, which ensures that the key exists and may have moved the list's
    // storage.
    Key *k = findKey(key);
    for (Entry &entry : k->entries) {
        if (sameName(entry.name, name)) {
            entry.value = value;
            return;
        }
    }
    k->entries.append({name, value});
}

bool RegistryDocument::removeValue(const QString &key, const QString &name)
{
    Key *k = findKey(key);
    if (!k)
        return false;
    // Removes each entry of that name, so no repeated one from a parsed text shows through
    // afterwards.
    return k->entries.removeIf([&](const Entry &entry) { return sameName(entry.name, name); }) > 0;
}

} // namespace platform
