#pragma once

#include <QByteArray>
#include <QString>

namespace service {

// A city of the catalogue; its id is the one the program asks for.
struct City {
    qint64 id = 0;
    QString name; // Russian
    double latitude = 0;
    double longitude = 0;
    QByteArray timezone; // IANA name, known to this machine
};

} // namespace service
