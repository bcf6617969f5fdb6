/*
 * Decides from the command line and the environment whether the program prints something and
 * leaves or goes on to start. The two steps stand on either side of the application object's
 * creation, and each parses with a fresh Parser, so nothing carries over between them. An empty
 * result means carry on; otherwise the caller gets the text and exit code 0, 1 or 2.
 */
#include "host/CommandLine.h"

#include "platform/BuildConfig.h"

#include <QCommandLineParser>

namespace host {
namespace {

struct Parser {
    Parser()
    {
        parser.setApplicationDescription(QStringLiteral(
            "Nimbolux: the weather forecast in the notification area. It starts its forecast "
            "service, nimbolux-service, when none answers at its address."));
    }

    bool wantsHelp() const
    {
        return parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    }
    // The usage line names the program as users type it, whatever argv[0] was.
    QString helpText() const
    {
        const QString text = parser.helpText();
        // Only the first line is replaced: the text is kept from its first line break on, that
        // break included.
        return QStringLiteral("Usage: nimbolux [options]") + text.mid(text.indexOf(u'\n'));
    }

    // Declared before the two options, whose initialisers add them to it.
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
};

bool hasDesktop(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // A variable set to an empty string counts as not set.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    }
    return arguments.contains(QStringLiteral("-platform"))
        || arguments.contains(QStringLiteral("--platform"));
}

} // namespace

std::optional<CommandLine::Exit> CommandLine::beforeDesktop(
    const QStringList &arguments, const QProcessEnvironment &environment)
{
    Parser options;
    options.parser.parse(arguments); // Qt's options are not known here yet
    // Asked before the desktop check, so that help and version work without a session.
    if (options.wantsHelp())
        return Exit {options.helpText(), 0};
    if (options.parser.isSet(options.version))
        return Exit {QStringLiteral("nimbolux %1\n").arg(platform::BuildConfig::version()), 0};
    if (!hasDesktop(arguments, environment))
        return Exit {
            QStringLiteral("nimbolux: no desktop session (neither DISPLAY nor WAYLAND_DISPLAY is "
                           "set). Start Nimbolux from your desktop session, or set "
                           "QT_QPA_PLATFORM=offscreen to run it without a screen.\n"),
            1};
    return std::nullopt;
}

std::optional<CommandLine::Exit> CommandLine::afterDesktop(const QStringList &arguments)
{
    Parser options;
    if (!options.parser.parse(arguments))
        return Exit {QStringLiteral("nimbolux: %1\n").arg(options.parser.errorText()), 2};
    if (!options.parser.positionalArguments().isEmpty())
        return Exit {QStringLiteral("nimbolux: unexpected argument \"%1\"\n")
                         .arg(options.parser.positionalArguments().constFirst()),
            2};
    return std::nullopt;
}

} // namespace host
