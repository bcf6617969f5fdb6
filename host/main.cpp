/*
 * Checks the command line once before and once after QApplication exists; either check can end the
 * run with its own text and code, otherwise runHost takes over.
 */
#include "host/CommandLine.h"
#include "host/HostProgram.h"
#include "host/PlatformPreference.h"
#include "view/ForecastMovie.h"

#include <QApplication>

#include <cstdio>

namespace {

int leave(const host::CommandLine::Exit &exit)
{
    std::fputs(qUtf8Printable(exit.text), exit.code == 0 ? stdout : stderr);
    return exit.code;
}

// Needed because QCoreApplication::arguments() has nothing to give until the application object
// exists.
QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    if (const auto exit = host::CommandLine::beforeDesktop(
            argumentList(argc, argv), QProcessEnvironment::systemEnvironment()))
        return leave(*exit);
    host::PlatformPreference platformPreference;
    QApplication application(argc, argv);
    platformPreference.release();
    // QApplication has by now removed the options it handles itself, so this list can be shorter
    // than argv.
    if (const auto exit = host::CommandLine::afterDesktop(QCoreApplication::arguments()))
        return leave(*exit);
    return host::runHost(application, &view::createForecastMovie);
}
