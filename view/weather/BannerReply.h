#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace weather {

// The banner service's reply: UTF-8 text, fields separated by "|": the
// picture's address, optionally the address a click opens and what the
// picture says, then anything, which is ignored. White space around a field (a trailing line break)
// is not part of it.
class BannerReply {
public:
    // Every body is a reply; an empty one has one empty field.
    static BannerReply parse(const QByteArray &body);

    const QStringList &fields() const { return m_fields; }
    // Empty when the first field is.
    QUrl picture() const { return QUrl(m_fields.first()); }
    // The second field, when there is one.
    std::optional<QUrl> link() const;
    // The third field, empty when there is none.
    QString text() const { return m_fields.value(2); }

private:
    QStringList m_fields;
};

} // namespace weather
