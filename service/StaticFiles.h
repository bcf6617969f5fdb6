#pragma once

#include "service/HttpReply.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace service {

// The service's own static files (banner pictures), read once from its
// compiled-in www folder. A request can only name one of them: there is no
// file system path behind a request.
class StaticFiles {
public:
    // Every file under `folder`, by its path relative to it ("weather/banners/credits.png").
    static StaticFiles fromFolder(const QString &folder);

    std::optional<HttpReply> find(const QString &relativePath) const;
    QList<QString> paths() const { return m_files.keys(); }

private:
    QHash<QString, HttpReply> m_files;
};

} // namespace service
