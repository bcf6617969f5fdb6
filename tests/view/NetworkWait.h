#pragma once

#include "platform/HttpClient.h"

#include <QSignalSpy>
#include <QTest>

// Waits until `count` requests of `http` have finished and their handlers have run.
class NetworkWait {
public:
    explicit NetworkWait(platform::HttpClient &http)
        : m_finished(&http, &platform::HttpClient::requestEnded)
    { }
    bool forFinished(int count)
    {
        return QTest::qWaitFor([&] { return m_finished.size() >= count; }, 5000);
    }

private:
    QSignalSpy m_finished;
};
