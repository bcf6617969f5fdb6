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
    // nullopt when the text is not in the form above.
    static std::optional<RegistryDocument> parse(const QByteArray &text);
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
    Key *findKey(const QString &key);
    const Key *findKey(const QString &key) const;

    QList<Key> m_keys;
};

} // namespace platform
