#pragma once

#include <QByteArray>
#include <QString>

// A forecast reply of `periods` period elements whose descriptions read
// "<tag>0", "<tag>1", ...; `rootAttributes` is written into the root tag as it stands.
inline QByteArray forecastXml(int periods, const QString &tag = QStringLiteral("d"),
                              const QString &rootAttributes
                              = QStringLiteral("ver=\"1.7\" city=\"Москва\""))
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<forecast ")
            + rootAttributes + QStringLiteral(">\n");
    for (int i = 0; i < periods; ++i)
        xml += QStringLiteral("  <period icon=\"sun\" temp=\"%1\" desc=\"%2%3\" "
                              "date=\"2026-12-16T%4:00:00\" wind_speed=\"3\" humidity=\"80\" "
                              "pressure=\"745\"/>\n")
                       .arg(5 - i)
                       .arg(tag)
                       .arg(i)
                       .arg(12 + 3 * i);
    return (xml + QStringLiteral("</forecast>\n")).toUtf8();
}
