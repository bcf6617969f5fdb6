#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

class Clock;
class Desktop;
class HttpClient;

// The movie's side of the named-call bridge, as the player offers it.
class ExternalInterface {
public:
    // Returns the answer, or nullopt for none.
    using Callback = std::function<std::optional<QString>(const QStringList &arguments)>;

    virtual ~ExternalInterface() = default;
    // Makes a function of the movie callable by the host under `name`.
    virtual void addCallback(const QString &name, Callback callback) = 0;
    // Calls a function of the host; nullopt when the host gave no answer.
    virtual std::optional<QString> call(const QString &name, const QStringList &arguments = {}) = 0;
};

// What the player hands a movie it loads.
struct MovieContext {
    ExternalInterface &external;
    Clock &clock;
    Desktop &desktop;
    HttpClient &http;
    QString serviceUrl;
};

// A loaded movie: its display fills the player control.
class Movie {
public:
    virtual ~Movie() = default;
    virtual QWidget *display() = 0;
    // The player tells the movie whether anyone can see it; a hidden movie
    // should not animate.
    virtual void setOnScreen(bool onScreen) = 0;
};

using MovieLoader = std::function<std::unique_ptr<Movie>(MovieContext &)>;

} // namespace platform
