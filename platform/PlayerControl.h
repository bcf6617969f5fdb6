#pragma once

#include "platform/Movie.h"

#include <QHash>
#include <QWidget>

#include <memory>

namespace platform {

// Hosts one movie inside a window and carries the named calls between the
// movie and the host as invoke envelopes. The host and the movie share no
// types: only envelope texts cross this control.
class PlayerControl final : public QWidget, private ExternalInterface {
    Q_OBJECT
public:
    PlayerControl(Clock &clock, Desktop &desktop, HttpClient &http, QString serviceUrl,
        QWidget *parent = nullptr);
    ~PlayerControl() override;

    void loadMovie(const MovieLoader &loader);
    bool hasMovie() const { return m_movie != nullptr; }

    // Calls a function of the movie with a whole envelope and returns the
    // answer envelope. Throws platform::Error when no movie is loaded, the
    // envelope is not one, or the movie has no function of that name.
    QString callFunction(const QString &request);
    // During flashCall: the answer envelope the movie receives.
    void setReturnValue(const QString &answer);

    // True where the desktop can show a window with translucent pixels.
    bool transparencyAvailable() const;
    bool makeParentTransparent() const { return m_parentTransparent; }
    // Turns the window into a frameless one whose pixels take the movie's own
    // transparency; does nothing where transparency is not available.
    void setMakeParentTransparent(bool on);

signals:
    // The movie called the host; the handler may answer with setReturnValue.
    void flashCall(const QString &request);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void addCallback(const QString &name, Callback callback) override;
    std::optional<QString> call(const QString &name, const QStringList &arguments) override;

    MovieContext m_context;
    std::unique_ptr<Movie> m_movie;
    QHash<QString, Callback> m_callbacks;
    std::optional<QString> m_returnValue;
    bool m_parentTransparent = false;
};

} // namespace platform
