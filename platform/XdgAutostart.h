#pragma once

#include "platform/Autostart.h"

#include <QString>

namespace platform {

// An XDG autostart file, <folder>/nimbolux.desktop, whose Exec line names the
// running executable.
class XdgAutostart final : public Autostart {
public:
    XdgAutostart(QString folder, QString executablePath);

    // <config folder>/autostart, following XDG_CONFIG_HOME.
    static QString defaultFolder();

    bool isEnabled() const override;
    void enable() override;
    void disable() override;

    QString entryPath() const;
    // The Exec= value: the path quoted and escaped as desktop entries require.
    static QString execLine(const QString &executablePath);

private:
    QString m_folder;
    QString m_executablePath;
};

} // namespace platform
