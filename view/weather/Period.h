#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

namespace weather {

// One period element of a forecast reply: the attributes it carries, as text
// (icon, temp, desc, date, wind_speed, humidity, pressure). The element's name
// and content are never read, so they are not kept. An immutable value, cheap
// to copy.
class Period {
public:
    Period() = default;
    explicit Period(QHash<QString, QString> attributes) : m_attributes(std::move(attributes)) {}

    bool hasAttribute(const QString &name) const { return m_attributes.contains(name); }
    // The value as received; empty when the attribute is absent.
    QString attribute(const QString &name) const { return m_attributes.value(name); }
    const QHash<QString, QString> &attributes() const { return m_attributes; }

    // `temp` as a whole number: a fraction is cut toward zero; text that is
    // not a number, and a missing attribute, give 0.
    int temperature() const;

private:
    QHash<QString, QString> m_attributes;
};

} // namespace weather

Q_DECLARE_METATYPE(weather::Period)
