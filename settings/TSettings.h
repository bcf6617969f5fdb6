#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace platform {
class Registry;
}

namespace settings {

// The program's five stored integers (city, district, country, window,
// update) under one key of the per-user hive. Nothing is cached, so a value
// written through another instance is seen at the next read; nothing fails
// visibly: an unreadable value reads -1 and a failed write is dropped.
class TSettings {
public:
    static constexpr auto kKey = "Software\\Quellmar\\Nimbolux";

    explicit TSettings(platform::Registry &registry);

    // The stored 32-bit value, or -1 when it is missing, of another type, or
    // unreadable.
    int ReadInteger(const QString &name) const;
    void WriteInteger(const QString &name, int value);
    // Writes the values together, in one replacement of the store: after a
    // crash either all of them are in place or none.
    void WriteIntegers(const QList<std::pair<QString, int>> &values);
    // A text value beside the integers; none when it is missing or of another type.
    std::optional<QString> ReadText(const QString &name) const;
    void WriteText(const QString &name, const QString &text);

private:
    platform::Registry &m_registry;
    bool m_keyOpen;
};

} // namespace settings
