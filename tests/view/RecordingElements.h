#pragma once

#include "platform/VirtualClock.h"
#include "view/weather/ViewElements.h"

#include <QStringList>

// Every element of the scene, each writing what it is told into one shared
// list as "<virtual ms> <element> <operation>[ <detail>]".
class ElementLog {
public:
    // The clock is kept by reference and must outlive the log.
    explicit ElementLog(const platform::VirtualClock &clock) : m_clock(clock) {}
    void add(const QString &element, const QString &what)
    {
        // The time is filled in first, then both texts in one call, so a "%1" inside a text is not
        // taken for a placeholder.
        lines << QStringLiteral("%1 %2 %3").arg(m_clock.elapsedMs()).arg(element, what);
    }
    // The lines that mention `part`.
    QStringList with(const QString &part) const { return lines.filter(part); }

    QStringList lines;

private:
    const platform::VirtualClock &m_clock;
};

// One class plays all four roles, so a test tells elements apart by the name in the log, not by
// type.
class RecordingElement final : public weather::BigPanelView,
                               public weather::RefreshControl,
                               public weather::CloseControl,
                               public weather::BannerControl {
public:
    RecordingElement(QString name, ElementLog &log) : m_name(std::move(name)), m_log(log) {}

    void setInfo(const weather::Period &period) override
    {
        // Only the description is logged, so periods need different descriptions to be told apart.
        m_log.add(m_name, QStringLiteral("setInfo ") + period.attribute(QStringLiteral("desc")));
    }
    void show() override { m_log.add(m_name, QStringLiteral("show")); }
    void clear() override { m_log.add(m_name, QStringLiteral("clear")); }
    void setLocation(const QString &city) override
    {
        m_log.add(m_name, QStringLiteral("setLocation ") + city);
    }
    void startAnim() override { m_log.add(m_name, QStringLiteral("startAnim")); }
    void stopAnim() override { m_log.add(m_name, QStringLiteral("stopAnim")); }
    // Not logged; a later handler replaces the earlier one.
    void setClickHandler(weather::ClickHandler handler) override { m_click = std::move(handler); }
    void refresh() override { m_log.add(m_name, QStringLiteral("refresh")); }
    void hasUpdate() override { m_log.add(m_name, QStringLiteral("hasUpdate")); }

    // Plays the user's click and does nothing while no handler is set.
    void click()
    {
        if (m_click)
            m_click();
    }

private:
    QString m_name;
    ElementLog &m_log;
    weather::ClickHandler m_click;
};

struct RecordingScene {
    explicit RecordingScene(const platform::VirtualClock &clock) : log(clock) {}

    weather::ViewElements elements()
    {
        // All eight have the same type, so two of them swapped here would still compile and only
        // show up as wrong names in the log.
        return {panelBig, p1, p2, p3, p4, banner, refresh, close_btn};
    }

    // Declared before the elements because they refer to it: members are built in this order and
    // destroyed in reverse, so the log outlives them.
    ElementLog log;
    RecordingElement panelBig{QStringLiteral("panelBig"), log};
    RecordingElement p1{QStringLiteral("p1"), log};
    RecordingElement p2{QStringLiteral("p2"), log};
    RecordingElement p3{QStringLiteral("p3"), log};
    RecordingElement p4{QStringLiteral("p4"), log};
    RecordingElement banner{QStringLiteral("banner"), log};
    RecordingElement refresh{QStringLiteral("refresh"), log};
    RecordingElement close_btn{QStringLiteral("close_btn"), log};
};
