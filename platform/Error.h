#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// An error whose text is meant for the user: the standard error box shows it
// as it stands.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// Outside text quoted in a message, cut to a readable length: its first
// `limit` characters, and "…" where it was cut.
inline QString excerpt(const QString &text, qsizetype limit = 80)
{
    return text.size() <= limit ? text : text.left(limit) + QChar(0x2026);
}

} // namespace platform
