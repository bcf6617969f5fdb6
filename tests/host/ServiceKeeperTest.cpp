/*
 * Checks how a keeper gets a service to answer on a loopback port: one that already answers is
 * left alone, otherwise scripted starters are tried in their given order. Rig joins a virtual
 * clock, a probe that makes real connections to a free port, and one starter per scripted
 * behaviour. Starters that run write their description into a list owned by the rig, so a test can
 * compare both the outcome and who was started. The second test moves the clock forward to reach
 * the keeper's check at the next minute.
 */
#include "host/ServiceKeeper.h"
#include "platform/TcpProbe.h"
#include "platform/VirtualClock.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using host::ServiceKeeper;

// The port a service would take, found free and then left for the test.
quint16 freePort()
{
    // Listening without a port number lets the system choose a free one. The socket closes when
    // the function returns, which leaves the port open to a starter or to another server in the
    // test.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// A way of starting the service that a test scripts: it is available or not,
// and once started it listens on the port, or ends at once, or hangs silent.
class ScriptedStarter final : public platform::ServiceStarter {
public:
    enum class Behaviour { Unavailable, Listens, EndsAtOnce, Hangs };

    ScriptedStarter(Behaviour behaviour, quint16 port, QStringList &started)
        : m_behaviour(behaviour),
          m_port(port),
          m_started(started)
    { }

    bool start() override
    {
        // An unavailable starter returns before it is recorded, so the list holds only starters
        // that really ran.
        if (m_behaviour == Behaviour::Unavailable)
            return false;
        m_started << description();
        if (m_behaviour == Behaviour::Listens && !m_server.isListening())
            m_server.listen(QHostAddress::LocalHost, m_port);
        return true;
    }
    // Hangs reports that it is running although nothing listens, which sets it apart from
    // EndsAtOnce. In the last table row the keeper therefore stays with it and the second starter
    // is not run.
    bool isRunning() override { return m_behaviour != Behaviour::EndsAtOnce; }
    QString description() const override
    {
        // The number is the enumerator's position, from 0 for Unavailable to 3 for Hangs.
        // Reordering the enum would break the texts the tests expect.
        return QStringLiteral("starter %1").arg(static_cast<int>(m_behaviour));
    }

private:
    Behaviour m_behaviour;
    quint16 m_port;
    QStringList &m_started;
    QTcpServer m_server;
};

using Behaviour = ScriptedStarter::Behaviour;

struct Rig {
    explicit Rig(std::initializer_list<Behaviour> behaviours)
    {
        ServiceKeeper::Starters starters;
        for (Behaviour behaviour : behaviours)
            starters.push_back(std::make_unique<ScriptedStarter>(behaviour, port, started));
        keeper = std::make_unique<ServiceKeeper>(
            clock,
            [port = port] {
                return platform::acceptsConnections(QStringLiteral("127.0.0.1"), port, 200ms);
            },
            std::move(starters));
    }

    // The order of these members matters: port and list are initialised before the constructor
    // body hands them to the starters, and the keeper, declared last, is destroyed while the list
    // and clock still exist.
    quint16 port = freePort();
    QStringList started;
    platform::VirtualClock clock;
    std::unique_ptr<ServiceKeeper> keeper;
};

TEST(ServiceKeeper, UsesAnAnsweringServiceOrTriesTheStartersInTurn)
{
    const struct {
        const char *name;
        bool answeringAlready;
        std::initializer_list<Behaviour> starters;
        bool answers;
        QStringList started;
    } cases[] = {
        {"another's service answers", true, {Behaviour::Listens}, true, {}},
        {"the first way is not available here", false, {Behaviour::Unavailable, Behaviour::Listens},
            true, {QStringLiteral("starter 1")}},
        {"the first one started ends at once", false, {Behaviour::EndsAtOnce, Behaviour::Listens},
            true, {QStringLiteral("starter 2"), QStringLiteral("starter 1")}},
        {"nothing can be started", false, {Behaviour::Unavailable, Behaviour::EndsAtOnce}, false,
            {QStringLiteral("starter 2")}},
        {"the started one never answers", false, {Behaviour::Hangs, Behaviour::Listens}, false,
            {QStringLiteral("starter 3")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.starters);
        QTcpServer other;
        if (c.answeringAlready) {
            ASSERT_TRUE(other.listen(QHostAddress::LocalHost, rig.port));
        }
        EXPECT_EQ(rig.keeper->ensure(300ms), c.answers);
        EXPECT_EQ(rig.started, c.started);
    }
}

TEST(ServiceKeeper, ReplacesAServiceThatWentAwayAtTheNextMinute)
{
    Rig rig({Behaviour::Listens});
    auto other = std::make_unique<QTcpServer>();
    ASSERT_TRUE(other->listen(QHostAddress::LocalHost, rig.port));
    ASSERT_TRUE(rig.keeper->ensure(300ms));
    rig.clock.advance(60 * 1000);
    EXPECT_TRUE(rig.started.isEmpty()) << "still answering: nothing started";

    other.reset(); // the other user's session ended
    // The last successful check was at 60 s, so at 119 s the loss has not been noticed yet; the
    // next second completes the minute and runs the starter.
    rig.clock.advance(59 * 1000);
    EXPECT_TRUE(rig.started.isEmpty());
    rig.clock.advance(1000);
    EXPECT_EQ(rig.started, QStringList {QStringLiteral("starter 1")});
    EXPECT_TRUE(platform::acceptsConnections(QStringLiteral("127.0.0.1"), rig.port, 200ms));
}

} // namespace
