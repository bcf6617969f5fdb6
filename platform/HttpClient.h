#pragma once

#include "platform/HttpFetch.h"

#include <QObject>
#include <QString>

namespace platform {

// Starts GET requests through the fetch program.
class HttpClient final : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QString fetchProgram, QObject *parent = nullptr);

    // The fetch program beside the program in `executableFolder`, in the build
    // tree, or in the libexec folder of the program's prefix; empty when none.
    static QString locateFetchProgram(const QString &executableFolder);

    // Only http and https addresses are fetched; any other fails at once.
    HttpFetch *get(const HttpRequest &request, QObject *parent = nullptr);

signals:
    // A request has finished and its own handlers have run.
    void requestEnded(const QUrl &url);

private:
    QString m_fetchProgram;
};

} // namespace platform
