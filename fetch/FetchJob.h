#pragma once

#include "platform/HttpFetch.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <optional>

class QNetworkAccessManager;

namespace fetch {

// The request given on the fetch program's command line; nullopt for
// arguments it does not understand.
std::optional<platform::HttpRequest> parseArguments(const QStringList &arguments);

// One GET through Qt's network stack, its body kept within the cap. Ends with
// `done` and the fetch program's exit status; the body of a delivered reply is
// then in body(), the reason of a failure in reason().
class FetchJob final : public QObject {
    Q_OBJECT
public:
    FetchJob(QNetworkAccessManager &network, const platform::HttpRequest &request);

    QByteArray body() const { return m_body; }
    QString reason() const { return m_reason; }

signals:
    void done(int exitStatus);

private:
    QByteArray m_body;
    QString m_reason;
};

} // namespace fetch
