#pragma once

#include "platform/Autostart.h"

#include <QString>

namespace platform {

// An XDG autostart file, <folder>/<application id>.desktop. It starts the
// installed program by name when the running one is installed and found on
// PATH (so the entry outlives upgrades and moves), else the running
// executable by its full path; TryExec makes the desktop skip an entry whose
// program has gone.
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
    // What Exec and TryExec name: "nimbolux" or the executable's full path.
    static QString command(const QString &executablePath);

private:
    QString m_folder;
    QString m_executablePath;
};

} // namespace platform
