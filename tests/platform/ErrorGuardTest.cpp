/*
 * Checks that run() returns true for a quiet action, and false plus one shown message for a thrown
 * exception, which does not reach the caller.
 */
#include "platform/Error.h"
#include "platform/ErrorGuard.h"

#include "RecordingMessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorGuard, ShowsTheErrorsOwnTextAndGoesOn)
{
    testsupport::RecordingMessageBox messages;
    const platform::ErrorGuard guard(messages);

    EXPECT_TRUE(guard.run([] {}));
    EXPECT_FALSE(guard.run([] { throw platform::Error(QStringLiteral("Ошибка связи")); }));
    EXPECT_FALSE(guard.run([] { throw std::runtime_error("bad thing"); }));
    // An int carries no text, so the guard shows its general message, the third one expected
    // below.
    EXPECT_FALSE(guard.run([] { throw 42; }));

    EXPECT_EQ(messages.errors, (QStringList{QStringLiteral("Ошибка связи"), QStringLiteral("bad thing"),
                                            QStringLiteral("Неизвестная ошибка")}));
}

} // namespace
