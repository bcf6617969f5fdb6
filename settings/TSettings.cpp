/*
 * Maps integers and texts to typed values under a single registry key. The constructor creates the
 * key once and remembers whether that worked; if not, reads report nothing stored and writes do
 * nothing for the life of the object.
 */
#include "settings/TSettings.h"

#include "platform/Registry.h"

namespace settings {
namespace {

QString key()
{
    return QString::fromLatin1(TSettings::kKey);
}

} // namespace

TSettings::TSettings(platform::Registry &registry)
    : m_registry(registry), m_keyOpen(registry.createKey(key()))
{
}

int TSettings::ReadInteger(const QString &name) const
{
    if (!m_keyOpen)
        return -1;
    const auto value = m_registry.value(key(), name);
    if (!value || value->type != platform::RegistryValue::Type::DWord)
        return -1;
    // Reverses the unsigned cast in WriteIntegers: -1 is stored as 4294967295 and comes back as
    // -1, so a stored -1 looks the same as a missing value.
    return static_cast<int>(value->number);
}

void TSettings::WriteInteger(const QString &name, int value)
{
    WriteIntegers({{name, value}});
}

void TSettings::WriteIntegers(const QList<std::pair<QString, int>> &values)
{
    if (!m_keyOpen)
        return;
    platform::RegistryValues stored;
    for (const auto &[name, value] : values)
        stored.append({name, platform::RegistryValue::dword(static_cast<quint32>(value))});
    // One call for the whole list, so the values are not stored one by one.
    m_registry.setValues(key(), stored);
}

std::optional<QString> TSettings::ReadText(const QString &name) const
{
    if (!m_keyOpen)
        return std::nullopt;
    const auto value = m_registry.value(key(), name);
    if (!value || value->type != platform::RegistryValue::Type::String)
        return std::nullopt;
    return value->text;
}

void TSettings::WriteText(const QString &name, const QString &text)
{
    if (m_keyOpen)
        m_registry.setValue(key(), name, platform::RegistryValue::string(text));
}

} // namespace settings
