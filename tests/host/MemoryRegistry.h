/*
 * Keeps registry keys and values in a RegistryDocument, so tests can use settings without a file.
 * Reads work whatever the state of writable, which is looked up at each write and can be switched
 * in the middle of a test.
 */
#pragma once

#include "platform/Registry.h"
#include "platform/RegistryDocument.h"

namespace hosttest {

// A hive in memory; `writable = false` makes every write fail, as a settings
// file that cannot be written does.
class MemoryRegistry final : public platform::Registry {
public:
    bool keyExists(const QString &key) const override { return m_document.hasKey(key); }
    bool createKey(const QString &key) override
    {
        // A key that already exists counts as success even when writing is off, since nothing has
        // to be written.
        if (m_document.hasKey(key))
            return true;
        if (writable)
            m_document.addKey(key);
        return writable;
    }
    std::optional<platform::RegistryValue> value(
        const QString &key, const QString &name) const override
    {
        const platform::RegistryValue *found = m_document.value(key, name);
        // Hands out a copy, so the caller does not depend on the document's storage after a later
        // write.
        return found ? std::optional(*found) : std::nullopt;
    }
    bool setValue(
        const QString &key, const QString &name, const platform::RegistryValue &value) override
    {
        if (writable)
            m_document.setValue(key, name, value);
        return writable;
    }
    bool setValues(const QString &key, const platform::RegistryValues &values) override
    {
        for (const auto &[name, value] : values)
            setValue(key, name, value);
        return writable;
    }
    bool removeValue(const QString &key, const QString &name) override
    {
        // When writing is off the document is not touched at all.
        return writable && m_document.removeValue(key, name);
    }

    bool writable = true;

private:
    platform::RegistryDocument m_document;
};

} // namespace hosttest
