#pragma once

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

// Waits until `count` requests of `network` have finished (and their
// handlers have run, which happens within the same emission).
class NetworkWait {
public:
    explicit NetworkWait(QNetworkAccessManager &network)
        : m_finished(&network, &QNetworkAccessManager::finished)
    {}
    bool forFinished(int count)
    {
        return QTest::qWaitFor([&] { return m_finished.size() >= count; }, 5000);
    }

private:
    QSignalSpy m_finished;
};
