/*
 * Checks which service addresses LocalServiceAddress::of accepts as ones on this machine, and how
 * it splits an accepted one into host, port and base path.
 */
#include "host/LocalServiceAddress.h"

#include <gtest/gtest.h>

namespace {

using host::LocalServiceAddress;

TEST(LocalServiceAddress, OnlyALoopbackHttpAddressIsStartedHere)
{
    const struct {
        const char *url;
        bool local;
        const char *host;
        // An address without a port gives 80, the HTTP default, and one without a path gives "/".
        quint16 port;
        const char *basePath;
    } cases[] = {
        {"http://127.0.0.1:8460/", true, "127.0.0.1", 8460, "/"},
        {"http://localhost:9000/nimbolux/", true, "127.0.0.1", 9000, "/nimbolux/"},
        {"http://127.0.0.1", true, "127.0.0.1", 80, "/"},
        {"http://[::1]:8460/", true, "::1", 8460, "/"},
        {"http://127.0.0.2:8460/", true, "127.0.0.2", 8460, "/"},
        {"http://weather.example.org:8460/", false, "", 0, ""},
        {"http://192.168.1.5:8460/", false, "", 0, ""},
        {"https://127.0.0.1:8460/", false, "", 0, ""}, // the service speaks plain HTTP
        {"not a url at all", false, "", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const auto address = LocalServiceAddress::of(QUrl(QString::fromLatin1(c.url)));
        ASSERT_EQ(address.has_value(), c.local);
        if (!address)
            continue;
        EXPECT_EQ(address->host, QString::fromLatin1(c.host));
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->basePath, QString::fromLatin1(c.basePath));
    }
}

} // namespace
