#pragma once

#include "service/HttpReply.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace service {

// The service's own static files (banner pictures), read once from its
// compiled-in www folder. A request can only name one of them: there is no
// file system path behind a request.
class StaticFiles {
public:
    // Every file under `folder`, by its path relative to it ("weather/banners/credits.png").
    static StaticFiles fromFolder(const QString &folder);

    // The reply for each file, by its relative path.
    const QHash<QString, HttpReply> &replies() const { return m_files; }

private:
    QHash<QString, HttpReply> m_files;
};

} // namespace service
