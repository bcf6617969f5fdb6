/*
 * Feeds whole command lines to fetch::parseArguments and checks what comes back: no value for a
 * line that is not understood, otherwise the address, the byte cap and the redirect choice of the
 * row.
 */
#include "fetch/FetchJob.h"

#include <gtest/gtest.h>

namespace {

TEST(FetchArguments, OnlyACappedWebAddressAfterTheOptionsIsFetched)
{
    const struct {
        const char *arguments; // separated by spaces
        bool understood;
        qint64 maxBytes;
        bool followRedirects;
    } cases[] = {
        {"--max-bytes=4096 -- http://127.0.0.1:8460/a?b=c", true, 4096, true},
        {"--max-bytes=0 --no-redirects -- https://example.org/", true, 0, false},
        {"-- http://127.0.0.1/", false, 0, true}, // no cap
        {"--max-bytes=-1 -- http://127.0.0.1/", false, 0, true},
        {"--max-bytes=lots -- http://127.0.0.1/", false, 0, true},
        {"--max-bytes=10 http://127.0.0.1/", false, 0, true}, // no "--"
        {"--max-bytes=10 -- file:///etc/passwd", false, 0, true},
        {"--max-bytes=10 -- -qmljsdebugger=port:1", false, 0, true},
        {"--max-bytes=10 -- http://127.0.0.1/ http://127.0.0.2/", false, 0, true},
        {"--max-bytes=10 --output=/tmp/x -- http://127.0.0.1/", false, 0, true},
        {"", false, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        // The program name is put in front afterwards, so a row holds only what follows it.
        // Skipping empty parts turns the "" row into an empty list, which leaves the program name
        // alone.
        const QStringList arguments
            = QString::fromLatin1(c.arguments).split(u' ', Qt::SkipEmptyParts);
        const auto request
            = fetch::parseArguments(QStringList {QStringLiteral("nimbolux-fetch")} + arguments);
        ASSERT_EQ(request.has_value(), c.understood);
        // A row that is not understood ends here, so its maxBytes and followRedirects are never
        // compared.
        if (!request)
            continue;
        EXPECT_EQ(request->url.toString(), arguments.last());
        EXPECT_EQ(request->maxBodyBytes, c.maxBytes);
        EXPECT_EQ(request->followRedirects, c.followRedirects);
    }
}

} // namespace
