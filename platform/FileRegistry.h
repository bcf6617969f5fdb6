#pragma once

#include "platform/Registry.h"
#include "platform/RegistryDocument.h"

namespace platform {

// The hive kept in one text file, read afresh on every access (it is a few
// hundred bytes) and replaced atomically on every write: the new text goes to
// a file without a name (O_TMPFILE, through QSaveFile) that is renamed over
// the old one when whole, so a process killed mid-write leaves the old file
// and no temporary one. A file that is not a hive is moved aside (and the
// move logged) before anything new is written; one with damaged lines loses
// only those, after a copy of it is kept aside. So no stored value is lost
// without a trace; a file that exists but cannot be read is never replaced.
class FileRegistry final : public Registry {
public:
    explicit FileRegistry(QString filePath);

    // <config folder>/nimbolux/registry.reg, following XDG_CONFIG_HOME.
    static QString defaultPath();

    bool keyExists(const QString &key) const override;
    bool createKey(const QString &key) override;
    std::optional<RegistryValue> value(const QString &key, const QString &name) const override;
    bool setValue(const QString &key, const QString &name, const RegistryValue &value) override;
    bool setValues(const QString &key, const RegistryValues &values) override;
    bool removeValue(const QString &key, const QString &name) override;

    const QString &filePath() const { return m_path; }

private:
    // The current document, or nullopt when the file exists but cannot be read.
    std::optional<RegistryDocument> load() const;
    bool save(const RegistryDocument &document) const;
    std::optional<RegistryDocument> withoutDamagedLines(
        const RegistryDocument &document, const QList<int> &damagedLines) const;
    bool setAside() const;
    // Where a damaged file is kept: beside it, named with the moment.
    QString asidePath() const;

    QString m_path;
};

} // namespace platform
