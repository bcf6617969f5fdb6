/*
 * Tests for writable settings by really writing: the key is created first, then "city" is set to
 * ~0u, all bits set.
 */
#include "host/SettingsStorage.h"

#include "platform/Registry.h"
#include "settings/TSettings.h"

namespace host {

bool canStoreSettings(platform::Registry &registry)
{
    const QString key = QString::fromLatin1(settings::TSettings::kKey);
    return registry.createKey(key)
        && registry.setValue(key, QStringLiteral("city"), platform::RegistryValue::dword(~0u));
}

} // namespace host
