#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace platform {

// One typed value of the per-user hive.
struct RegistryValue {
    enum class Type { DWord, String, Binary };

    static RegistryValue dword(quint32 value) { return {Type::DWord, value, {}, {}}; }
    static RegistryValue string(QString text) { return {Type::String, 0, std::move(text), {}}; }
    static RegistryValue binary(QByteArray bytes) { return {Type::Binary, 0, {}, std::move(bytes)}; }

    Type type = Type::DWord;
    quint32 number = 0;
    QString text;
    QByteArray bytes;

    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

// Named values to store together.
using RegistryValues = QList<std::pair<QString, RegistryValue>>;

// The current user's hive of keys and typed values. Key paths use "\" as
// separator and may start with one; keys and value names compare without
// regard to case. Writes report whether they were stored.
class Registry {
public:
    virtual ~Registry() = default;
    virtual bool keyExists(const QString &key) const = 0;
    virtual bool createKey(const QString &key) = 0;
    virtual std::optional<RegistryValue> value(const QString &key, const QString &name) const = 0;
    virtual bool setValue(const QString &key, const QString &name, const RegistryValue &value) = 0;
    // Stores every value under `key` in one step: all of them or none.
    virtual bool setValues(const QString &key, const RegistryValues &values) = 0;
    virtual bool removeValue(const QString &key, const QString &name) = 0;
};

} // namespace platform
