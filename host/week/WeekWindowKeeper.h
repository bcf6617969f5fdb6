#pragma once

#include "host/week/WeekWindow.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <optional>

namespace settings {
class TSettings;
}

namespace host {

// Opens the week's window for the stored place, brings it forward when it is
// open, and takes it to a newly chosen place. Nothing of the window is kept
// while it is closed but its place and size, in the settings.
class WeekWindowKeeper final : public QObject {
    Q_OBJECT
public:
    WeekWindowKeeper(WeekSource source, settings::TSettings &settings, QObject *parent = nullptr);
    ~WeekWindowKeeper() override;

    void open();
    // The stored place may have changed: an open window follows it.
    void placeChanged();
    WeekWindow *window() const { return m_window; }

    // "x,y,width,height" of a window at least 200 × 150; nullopt for anything else.
    static std::optional<QRect> geometryFrom(const QString &text);

private:
    int storedCity() const;
    void remember(const QRect &geometry);
    // Once the window has gone with all it drew with.
    void letGo();

    WeekSource m_source;
    settings::TSettings &m_settings;
    QPointer<WeekWindow> m_window;
};

} // namespace host
