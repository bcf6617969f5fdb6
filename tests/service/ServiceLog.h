#pragma once

#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace servicetest {

// Collects the service's log lines, from any thread, while it lives.
class ServiceLog {
public:
    ServiceLog();
    ~ServiceLog();
    ServiceLog(const ServiceLog &) = delete;
    ServiceLog &operator=(const ServiceLog &) = delete;

    // How many lines hold `text`.
    int count(const QString &text) const;
    QString all() const;

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message);

    mutable std::mutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace servicetest
