/*
 * Checks that the adapter's six log functions deliver their messages in call order and that debug
 * output needs a filter rule to appear.
 */
#include "view/LogAdapter.h"
#include "LogCapture.h"
#include "TestText.h"

#include <gtest/gtest.h>

namespace {

TEST(LogAdapter, EveryLevelReachesTheViewCategoryAndNoneEndsTheProgram)
{
    LogCapture log;
    LogAdapter::log(QStringLiteral("l"));
    LogAdapter::debug(QStringLiteral("d"));
    LogAdapter::info(QStringLiteral("i"));
    LogAdapter::warn(QStringLiteral("w"));
    LogAdapter::error(QStringLiteral("e"));
    // Qt's own fatal level would abort the process, so reaching the next line is part of the test.
    LogAdapter::fatal(QStringLiteral("f"));
    EXPECT_EQ(log.messages, texts({"l", "d", "i", "w", "e", "f"}));
}

TEST(LogAdapter, DebugMessagesAreOffUnlessSwitchedOn)
{
    // Holds only while no LogCapture lives, since that switches debug messages on.
    EXPECT_FALSE(lcView().isDebugEnabled());
    EXPECT_TRUE(lcView().isInfoEnabled());
}

} // namespace
