/*
 * Builds Qt resource paths (the ":/" prefix) as plain strings; nothing here checks that an index
 * is in range or a picture exists.
 */
#include "assets/AssetPaths.h"

namespace assets {

QString trayPicture(int index)
{
    return QStringLiteral(":/tray/%1.svg").arg(index);
}

QString conditionPicture(const QString &code)
{
    return QStringLiteral(":/icons/%1.svg").arg(code);
}

QString spinnerPicture()
{
    return QStringLiteral(":/view/spinner.svg");
}

QString closeCrossPicture()
{
    return QStringLiteral(":/view/close.svg");
}

QString appIcon()
{
    return QStringLiteral(":/app/nimbolux.svg");
}

} // namespace assets
