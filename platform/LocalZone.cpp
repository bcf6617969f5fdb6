/*
 * Finds the local zone's name by cutting a text down to the part after zoneinfo/, with TZ taking
 * precedence over the link.
 */
#include "platform/LocalZone.h"

#include <QFileInfo>

namespace platform {

QString zoneNameOf(const QString &text)
{
    QString name = text.startsWith(u':') ? text.mid(1) : text;
    const QLatin1String folder("zoneinfo/");
    if (const qsizetype at = name.lastIndexOf(folder); at >= 0)
        name = name.mid(at + folder.size());
    // The "right/" and "posix/" variants name the same zones.
    for (const QLatin1String variant : {QLatin1String("right/"), QLatin1String("posix/")}) {
        // /usr/share/zoneinfo/posix/Asia/Omsk arrives here as posix/Asia/Omsk and leaves as
        // Asia/Omsk.
        if (name.startsWith(variant))
            name = name.mid(variant.size());
    }
    return name;
}

QString localZoneName()
{
    const QString tz = qEnvironmentVariable("TZ");
    if (!tz.isEmpty())
        return zoneNameOf(tz);
    const QString target = QFileInfo(QStringLiteral("/etc/localtime")).symLinkTarget();
    // A link to elsewhere, or no link, names no zone.
    return target.contains(QLatin1String("zoneinfo/")) ? zoneNameOf(target) : QString();
}

} // namespace platform
