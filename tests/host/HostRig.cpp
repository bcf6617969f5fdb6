/*
 * Builds a tray host out of fakes and drives it as a user and a desktop would. services() hands
 * the fakes to TApp, start() runs its start-up, and the scripted dialogs and the probe view then
 * act when the host creates them. They write to one journal, so a test can check the order of
 * events across them. Time moves only when a test, click() or finishSlides() advances the virtual
 * clock.
 */
#include "HostRig.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <utility>

#include <gtest/gtest.h>

namespace hosttest {
namespace {

// Opens its own TSettings on the shared registry, so what a step writes is what the host reads
// afterwards. The step's result becomes the result of run(): true for saved, false for cancelled.
class ScriptedDialog final : public host::SettingsDialog {
public:
    ScriptedDialog(platform::Registry &registry, ScriptedDialogs::Step step)
        : m_store(registry),
          m_step(std::move(step))
    { }
    bool run() override { return m_step(m_store); }

private:
    settings::TSettings m_store;
    ScriptedDialogs::Step m_step;
};

class ProbeMovie final : public platform::Movie {
public:
    ProbeMovie(platform::MovieContext &context, ViewProbe &probe)
    {
        // The callbacks below hold the probe by reference, so the probe has to outlive the view.
        probe.external = &context.external;
        context.external.addCallback(QStringLiteral("appInit"), [&probe](const QStringList &args) {
            probe.appInits << args.value(0);
            return std::optional<QString>();
        });
        context.external.addCallback(QStringLiteral("refresh"), [&probe](const QStringList &) {
            ++probe.refreshes;
            return std::optional<QString>();
        });
        // Comes after both callbacks are registered, so a host that calls back while it answers
        // "init" finds them in place.
        probe.initAnswer = context.external.call(QStringLiteral("init"));
    }
    QWidget *display() override { return &m_display; }
    void setOnScreen(bool) override { }

private:
    QWidget m_display;
};

} // namespace

host::SettingsDialogFactory ScriptedDialogs::factory()
{
    // Captures this, so the ScriptedDialogs object has to outlive the factory it returns.
    return [this]() -> std::unique_ptr<host::SettingsDialog> {
        ++created;
        m_journal << QStringLiteral("dialog");
        // The hook is cleared before it runs. If it leads to another dialog being created, that
        // inner creation does not run it a second time.
        if (const auto hook = std::exchange(whileCreating, nullptr))
            hook();
        // Taken after the hook, which may itself use up or add steps. With no step left the test
        // is marked as failed, but a save of city 1 still gives the host a working dialog to go on
        // with.
        Step step = steps.empty() ? save(1) : steps.front();
        if (steps.empty())
            ADD_FAILURE() << "a settings dialog beyond the script";
        else
            steps.pop_front();
        return std::make_unique<ScriptedDialog>(m_registry, std::move(step));
    };
}

HostRig::HostRig()
{
    const std::pair<const char *, const char *> files[] = {
        {"countries.csv", "id,name,regions_required,code\n1,Россия,1,RU\n2,США,0,US\n"},
        {"districts.csv",
            "id,country_id,name,code\n10,1,Москва,RU.48\n"
            "11,1,Новосибирская область,RU.53\n20,2,Айдахо,US.ID\n"},
        {"cities.csv",
            "id,district_id,country_id,name\n1,11,1,Бердск\n2,11,1,Искитим\n"
            "3,11,1,Обь\n4,10,1,Зеленоград\n27612,10,1,Москва\n"
            "1496747,11,1,Новосибирск\n5601538,20,2,Москва\n"},
    };
    QDir(catalogue.path()).mkdir(QStringLiteral("data"));
    for (const auto &[name, content] : files) {
        QFile file(catalogue.filePath(QStringLiteral("data/") + QLatin1String(name)));
        // ADD_FAILURE is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0)
            ADD_FAILURE() << "cannot write the catalogue";
    }
    messages.onShown
        = [this](const QString &text) { journal << QStringLiteral("message:") + text; };
}

HostRig::~HostRig() = default;

host::HostServices HostRig::services()
{
    // The tray is read before the movie is built, because the movie's constructor already calls
    // the host with "init" and the tray could change then.
    const auto loadView = [this](platform::MovieContext &context) {
        journal << QStringLiteral("view loaded");
        view.hintAtLoad = tray.hint();
        view.pictureAtLoad = tray.picture();
        return std::make_unique<ProbeMovie>(context, view);
    };
    // pingSender is followed here, so a test that wants another sender has to set it before
    // start().
    return {clock, registry, messages, desktop, tray, http, *pingSender, dialogs.factory(),
        loadView, serviceUrl, analyticsHost, QStringLiteral("UA-12345678-9"),
        settings::CatalogueLocator({catalogue.path()}), &wake};
}

host::TApp &HostRig::start()
{
    // On a second start() the new TApp is built before the assignment destroys the old one, so for
    // a moment both exist on the same fakes.
    m_app = std::make_unique<host::TApp>(services());
    m_app->FormCreate();
    return *m_app;
}

void HostRig::set(const char *name, int value)
{
    settings::TSettings(registry).WriteInteger(QString::fromLatin1(name), value);
}

int HostRig::get(const char *name)
{
    return settings::TSettings(registry).ReadInteger(QString::fromLatin1(name));
}

platform::Timer *HostRig::timer(const char *name) const
{
    // Gives null when TApp has no timer of that name. Needs start() first.
    return m_app->findChild<platform::Timer *>(QString::fromLatin1(name));
}

void HostRig::click()
{
    emit tray.clicked();
    // Moves on by the whole double-click time, so the host can tell that no second click followed.
    clock.advance(desktop.doubleClickMs);
}

void HostRig::finishSlides()
{
    // Tests the timers before advancing, so the clock stays put when nothing slides. The limit is
    // 1000 steps of 10 ms, or 10 seconds of virtual time.
    for (int tick = 0; tick < 1000; ++tick) {
        if (!timer("TimerShowAnim")->isEnabled() && !timer("TimerHideAnim")->isEnabled())
            return;
        clock.advance(10);
    }
    ADD_FAILURE() << "a slide that never ends";
}

std::optional<QString> HostRig::viewCalls(const QString &name, const QStringList &arguments)
{
    // The pointer is set when the view loads; until then it is null and this must not be called.
    return view.external->call(name, arguments);
}

} // namespace hosttest
