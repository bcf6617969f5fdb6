/*
 * Checks the two places where the command line can end the program. CommandLine::beforeDesktop
 * gets the full arguments and the environment, and answers help, version and a missing desktop;
 * afterDesktop gets the arguments that remain and rejects them. Both return no value when start-up
 * should go on, otherwise an exit code and a text.
 */
#include "host/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using host::CommandLine;

QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result << QString::fromLatin1(word);
    return result;
}

// Starts from an empty environment rather than the one the test runs in, so a real DISPLAY cannot
// leak in. HOME is put in even for an empty list. The listed names all get the value ":0", so the
// rows depend on a variable being present, not on a fitting value.
QProcessEnvironment environmentWith(std::initializer_list<const char *> names)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/someone"));
    for (const char *name : names)
        environment.insert(QString::fromLatin1(name), QStringLiteral(":0"));
    return environment;
}

TEST(CommandLine, HelpAndVersionNeedNoDesktopAndNoDesktopIsExplained)
{
    const QProcessEnvironment bare = environmentWith({});
    const QProcessEnvironment x11 = environmentWith({"DISPLAY"});
    const struct {
        std::initializer_list<const char *> arguments;
        QProcessEnvironment environment;
        bool exits;
        int code;
        const char *says;
    } cases[] = {
        {{"nimbolux", "--help"}, bare, true, 0, "--version"},
        {{"nimbolux", "-h"}, x11, true, 0, "Usage: nimbolux [options]"},
        {{"nimbolux", "--help-all"}, bare, true, 0, "Displays help"},
        {{"nimbolux", "--version"}, bare, true, 0, "nimbolux 1.7\n"},
        {{"nimbolux", "-v"}, x11, true, 0, "nimbolux 1.7\n"},
        {{"nimbolux"}, bare, true, 1, "QT_QPA_PLATFORM=offscreen"},
        {{"nimbolux", "--bogus"}, bare, true, 1, "no desktop session"},
        {{"nimbolux"}, x11, false, 0, ""},
        {{"nimbolux"}, environmentWith({"WAYLAND_DISPLAY"}), false, 0, ""},
        {{"nimbolux"}, environmentWith({"QT_QPA_PLATFORM"}), false, 0, ""},
        {{"nimbolux", "-platform", "offscreen"}, bare, false, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(words(c.arguments).join(QLatin1Char(' ')).toStdString());
        const auto exit = CommandLine::beforeDesktop(words(c.arguments), c.environment);
        // Stops the test on a mismatch, because the lines below read the exit through the pointer.
        ASSERT_EQ(exit.has_value(), c.exits);
        if (!exit)
            continue;
        EXPECT_EQ(exit->code, c.code);
        // Looks for a fragment only, so the rest of the text may change freely. "--bogus" without
        // a desktop expects the desktop message and code 1: that check comes before the one for
        // unknown options.
        EXPECT_TRUE(exit->text.contains(QString::fromUtf8(c.says))) << exit->text.toStdString();
    }
}

TEST(CommandLine, WhatQtLeavesOverIsAMistake)
{
    EXPECT_FALSE(CommandLine::afterDesktop({QStringLiteral("nimbolux")}));
    const struct {
        std::initializer_list<const char *> arguments;
        const char *says;
    } mistakes[] = {
        {{"nimbolux", "--bogus"}, "bogus"},
        {{"nimbolux", "somewhere"}, "unexpected argument \"somewhere\""},
    };
    for (const auto &c : mistakes) {
        const auto exit = CommandLine::afterDesktop(words(c.arguments));
        ASSERT_TRUE(exit.has_value());
        // Code 2 keeps a mistaken argument apart from a missing desktop, which exits with 1.
        EXPECT_EQ(exit->code, 2);
        EXPECT_TRUE(exit->text.contains(QString::fromUtf8(c.says))) << exit->text.toStdString();
    }
}

} // namespace
