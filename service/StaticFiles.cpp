/*
 * Reads a folder tree into ready-made replies keyed by relative path, with a content type chosen
 * from the file's ending and a cache lifetime of one day.
 */
#include "service/StaticFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace service {
namespace {

std::string contentTypeOf(const QString &path)
{
    // The match is case-sensitive: "a.PNG" gets the fallback type.
    if (path.endsWith(QLatin1String(".png")))
        return "image/png";
    if (path.endsWith(QLatin1String(".css")))
        return "text/css; charset=utf-8";
    return "application/octet-stream";
}

} // namespace

StaticFiles StaticFiles::fromFolder(const QString &folder)
{
    StaticFiles files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is left out and so has no reply.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString path = root.relativeFilePath(file.fileName());
        HttpReply reply {200, contentTypeOf(path), file.readAll(), {}};
        reply.headers.emplace_back("Cache-Control", "max-age=86400");
        files.m_files.insert(path, reply);
    }
    return files;
}

} // namespace service
