/*
 * Loads the whole file for each operation; a write changes a copy of the document and saves all of
 * it. load() settles the state of the file first: a missing one gives an empty document, a damaged
 * one is mended or moved aside, and nullopt tells the callers to give up without writing. Even a
 * plain read can therefore rename or rewrite the file.
 */
#include "platform/FileRegistry.h"

#include "platform/Logging.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {
namespace {

// A hive of five small numbers is a few hundred bytes; anything this large is
// not ours.
constexpr qint64 kMaxFileSize = 1 << 20;

} // namespace

FileRegistry::FileRegistry(QString filePath) : m_path(std::move(filePath)) {}

QString FileRegistry::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/nimbolux/registry.reg");
}

std::optional<RegistryDocument> FileRegistry::load() const
{
    QFile file(m_path);
    // No file yet is a normal start; nothing is created on disk until something is saved.
    if (!file.exists())
        return RegistryDocument();
    // Returns before any step that could move or replace the file.
    if (const QString reason = openRegularFile(file); !reason.isEmpty()) {
        qCWarning(lcPlatform) << "Settings file cannot be read, leaving it untouched:" << m_path
                              << reason;
        return std::nullopt;
    }
    // Asks for one byte beyond the cap: 1048577 bytes read mean the file is too large, while one
    // of exactly 1048576 still passes. An oversized file is not parsed and is treated like one
    // that is no hive.
    const QByteArray text = file.read(kMaxFileSize + 1);
    file.close();
    QList<int> damagedLines;
    auto parsed
        = text.size() <= kMaxFileSize ? RegistryDocument::parse(text, &damagedLines) : std::nullopt;
    if (parsed && damagedLines.isEmpty())
        return parsed;
    if (parsed)
        return withoutDamagedLines(*parsed, damagedLines);
    // Start afresh only once the damaged file is safely out of the way.
    if (setAside())
        return RegistryDocument();
    // The damaged file is still in place, and nullopt keeps the writers from replacing it.
    return std::nullopt;
}

// The lines that read are kept, and written back at once, so that the damage
// is dealt with once; the file as it was stays beside it, byte for byte.
std::optional<RegistryDocument> FileRegistry::withoutDamagedLines(
    const RegistryDocument &document, const QList<int> &damagedLines) const
{
    const QString aside = asidePath();
    // The copy must come first: if it fails, save() is not called and the original stays as it is.
    // QFile::copy does not overwrite, so an earlier copy of the same name also stops the mending.
    if (!QFile::copy(m_path, aside) || !save(document)) {
        qCWarning(lcPlatform) << "Settings file has damaged lines" << damagedLines
                              << "and could not be mended:" << m_path;
        return std::nullopt;
    }
    qCWarning(lcPlatform) << "Settings file had damaged lines" << damagedLines
                          << "; read the others and kept the file as it was as" << aside;
    return document;
}

bool FileRegistry::setAside() const
{
    const QString aside = asidePath();
    // Like the copy, this refuses to replace an existing file.
    if (QFile::rename(m_path, aside)) {
        qCWarning(lcPlatform) << "Settings file was damaged; kept it as" << aside
                              << "and started with empty settings";
        return true;
    }
    qCWarning(lcPlatform) << "Settings file is damaged and could not be moved aside:" << m_path;
    return false;
}

QString FileRegistry::asidePath() const
{
    // The name changes with each second, so callers ask once and keep the answer for both the file
    // operation and the log.
    return m_path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

bool FileRegistry::save(const RegistryDocument &document) const
{
    // The folder may be missing before the first save; mkpath also succeeds when it is already
    // there.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QSaveFile file(m_path);
    // The old file stays until commit() succeeds. On an earlier failure QSaveFile discards the new
    // text when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly) || file.write(document.serialize()) < 0 || !file.commit()) {
        qCWarning(lcPlatform) << "Settings could not be written:" << m_path << file.errorString();
        return false;
    }
    return true;
}

bool FileRegistry::keyExists(const QString &key) const
{
    // An unreadable file gives the same false as an absent key.
    const auto document = load();
    return document && document->hasKey(key);
}

bool FileRegistry::createKey(const QString &key)
{
    const auto document = load();
    if (!document)
        return false;
    // An existing key is a success and spares the file a rewrite.
    if (document->hasKey(key))
        return true;
    RegistryDocument changed = *document;
    changed.addKey(key);
    return save(changed);
}

std::optional<RegistryValue> FileRegistry::value(const QString &key, const QString &name) const
{
    const auto document = load();
    if (!document)
        return std::nullopt;
    // The pointer is into the local document, so the value is copied out before that goes.
    const RegistryValue *found = document->value(key, name);
    return found ? std::optional(*found) : std::nullopt;
}

bool FileRegistry::setValue(const QString &key, const QString &name, const RegistryValue &value)
{
    return setValues(key, {{name, value}});
}

bool FileRegistry::setValues(const QString &key, const RegistryValues &values)
{
    const auto document = load();
    if (!document)
        return false;
    RegistryDocument changed = *document;
    // All the values go into one save, so the file gets the whole set or none of it.
    for (const auto &[name, value] : values)
        changed.setValue(key, name, value);
    return save(changed);
}

bool FileRegistry::removeValue(const QString &key, const QString &name)
{
    const auto document = load();
    if (!document)
        return false;
    RegistryDocument changed = *document;
    // Nothing is written when the document reports no removal, so false can mean an absent value
    // as well as a failed read or write.
    return changed.removeValue(key, name) && save(changed);
}

} // namespace platform
