#pragma once

#include <QString>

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

private:
    platform::Registry &m_registry;
    bool m_keyOpen;
};

} // namespace settings
