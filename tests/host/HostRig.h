#pragma once

#include "FakeDesktop.h"
#include "FakeTrayIcon.h"
#include "MemoryRegistry.h"
#include "RecordingMessageBox.h"
#include "TestHttp.h"
#include "host/TApp.h"
#include "host/UsagePingSender.h"
#include "platform/HttpClient.h"
#include "platform/Timer.h"
#include "platform/VirtualClock.h"
#include "platform/WakeSignals.h"

#include <QTemporaryDir>
#include <QUrlQuery>

#include <deque>

namespace hosttest {

// What happened, in order, across the fakes: "message:<text>", "dialog",
// "ping:<event>", "view loaded".
using Journal = QStringList;

class RecordingPings final : public host::UsagePingSender {
public:
    explicit RecordingPings(Journal &journal) : m_journal(journal) { }
    void send(const QString &address) override
    {
        addresses << address;
        m_journal << QStringLiteral("ping:") + eventOf(address);
    }
    static QString eventOf(const QString &address)
    {
        return QUrlQuery(QUrl(address)).queryItemValue(QStringLiteral("cd"));
    }
    QStringList events() const
    {
        QStringList result;
        for (const QString &address : addresses)
            result << eventOf(address);
        return result;
    }
    QStringList addresses;

private:
    Journal &m_journal;
};

// A settings dialog that plays one scripted step per run: the step writes
// what a user would save and returns whether it was saved.
class ScriptedDialogs {
public:
    using Step = std::function<bool(settings::TSettings &)>;

    ScriptedDialogs(platform::Registry &registry, Journal &journal)
        : m_registry(registry),
          m_journal(journal)
    { }
    static Step cancel()
    {
        return [](settings::TSettings &) { return false; };
    }
    static Step save(int city, int update = 10, int window = 0)
    {
        return [=](settings::TSettings &store) {
            store.WriteInteger(QStringLiteral("city"), city);
            store.WriteInteger(QStringLiteral("update"), update);
            store.WriteInteger(QStringLiteral("window"), window);
            return true;
        };
    }
    host::SettingsDialogFactory factory();

    std::deque<Step> steps;
    int created = 0;
    // Runs once, inside the next creation, as an error box shown while the
    // dialog is built runs the event loop.
    std::function<void()> whileCreating;

private:
    platform::Registry &m_registry;
    Journal &m_journal;
};

// Stands in for the forecast view: registers "appInit" and "refresh", calls "init" while
// it loads, and lets a test make the view's calls.
struct ViewProbe {
    platform::ExternalInterface *external = nullptr;
    std::optional<QString> initAnswer;
    QStringList appInits;
    int refreshes = 0;
    // What the tray showed when the view was loaded.
    QString hintAtLoad;
    int pictureAtLoad = -1;
};

// One tray host on a virtual clock with every service faked.
class HostRig {
public:
    HostRig();
    ~HostRig();

    host::HostServices services();
    // Builds TApp and runs its start-up.
    host::TApp &start();
    host::TApp &app() { return *m_app; }

    void set(const char *name, int value);
    int get(const char *name);
    platform::Timer *timer(const char *name) const;
    // A single click on the tray icon, counted after the double-click time.
    void click();
    // Advances until no slide is running.
    void finishSlides();
    // The view calls the host; returns the answer envelope text it received.
    std::optional<QString> viewCalls(const QString &name, const QStringList &arguments = {});

    Journal journal;
    platform::VirtualClock clock;
    MemoryRegistry registry;
    testsupport::RecordingMessageBox messages;
    testsupport::FakeDesktop desktop;
    testsupport::FakeTrayIcon tray;
    platform::HttpClient http {testsupport::fetchProgram()};
    RecordingPings pings {journal};
    host::UsagePingSender *pingSender = &pings;
    ScriptedDialogs dialogs {registry, journal};
    ViewProbe view;
    // Resume and network-return signals, emitted by the tests.
    platform::WakeSignals wake;
    QString analyticsHost = QStringLiteral("analytics.test");
    QString serviceUrl = QStringLiteral("http://service.test/");
    // A small catalogue (27612 Москва, 1496747 Новосибирск, 5601538 Москва in
    // США, and 1 to 4) where the recent places are looked up.
    QTemporaryDir catalogue;

private:
    std::unique_ptr<host::TApp> m_app;
};

} // namespace hosttest
