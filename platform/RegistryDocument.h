#pragma once

#include "platform/Registry.h"

#include <QList>

#include <optional>

namespace platform {

// The hive's contents and their text form:
//
//   Nimbolux registry 1
//   [Software\Quellmar\Nimbolux]
//   "city"=dword:0000751e
//   "label"="text with \" and \\ escaped"
//   "blob"=hex:01,ff
//
// Keys and names keep the spelling they were created with and match without
// regard to case.
class RegistryDocument {
public:
    // nullopt when the text does not begin with the header above. A line that
    // is not in the form above, or not UTF-8, costs only itself: it is passed
    // over and its number (from 1) added to `damagedLines`.
    static std::optional<RegistryDocument> parse(
        const QByteArray &text, QList<int> *damagedLines = nullptr);
    QByteArray serialize() const;

    bool hasKey(const QString &key) const;
    void addKey(const QString &key);
    const RegistryValue *value(const QString &key, const QString &name) const;
    void setValue(const QString &key, const QString &name, const RegistryValue &value);
    bool removeValue(const QString &key, const QString &name);

    static QString normalizedKey(const QString &key);

private:
    struct Entry {
        QString name;
        RegistryValue value;
    };
    struct Key {
        QString path;
        QList<Entry> entries;
    };
    // -1 when there is no such key.
    qsizetype keyIndex(const QString &key) const;
    Key *findKey(const QString &key);
    const Key *findKey(const QString &key) const;

    QList<Key> m_keys;
};

} // namespace platform
