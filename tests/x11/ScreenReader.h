#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace x11test {

class X11Session;

// Debian's Orca on the session's accessibility bus, speaking into its debug
// file only: speech-dispatcher is out of reach, so nothing waits on audio,
// and every utterance is logged as "SPEECH OUTPUT".
class ScreenReader {
public:
    explicit ScreenReader(const X11Session &session);
    ~ScreenReader();

    // False (with the reason) when Orca is missing or did not come up.
    bool start();
    const QString &error() const { return m_error; }

    // Everything said so far, one utterance an entry.
    QStringList said() const;
    // Waits until an utterance from the `from`th on contains `text`.
    bool waitToSay(const QString &text, qsizetype from, int timeoutMs);

private:
    const X11Session &m_session;
    QTemporaryDir m_home;
    QProcess m_orca;
    QString m_error;
};

} // namespace x11test
