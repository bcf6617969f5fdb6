#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace host {

// The program's own options, --help and --version. Qt's options (-platform,
// -display ...) are left to the application object, which takes them out.
class CommandLine {
public:
    // What to print before leaving, and the exit code.
    struct Exit {
        QString text;
        int code = 0; // 0: printed on standard output; otherwise on standard error
    };

    // Before the application object exists: the help or the version, or the
    // reason the program cannot start without a desktop session.
    static std::optional<Exit> beforeDesktop(
        const QStringList &arguments, const QProcessEnvironment &environment);
    // Once the application object has taken Qt's options: anything left over
    // is a mistake.
    static std::optional<Exit> afterDesktop(const QStringList &arguments);
};

} // namespace host
