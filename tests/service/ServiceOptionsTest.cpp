/*
 * Parses command lines and checks the outcome, which is a variant: either a whole configuration or
 * an exit with a code and a text. The tests assert which of the two it holds before they read it,
 * since std::get throws on the wrong one. They cover the defaults, one line with many options set,
 * bad arguments one at a time, and the requests for help and version.
 */
#include "service/ServiceOptions.h"

#include <gtest/gtest.h>

using service::ServiceConfig;
using service::ServiceOptions;

namespace {

std::variant<ServiceConfig, ServiceOptions::Exit> parse(QStringList arguments)
{
    // An argument list starts with the program's name, so it is added here and the tests pass only
    // what follows it.
    arguments.prepend(QStringLiteral("nimbolux-service"));
    return ServiceOptions::parse(arguments);
}

} // namespace

TEST(ServiceOptions, DefaultsServeTheProgramOnThisMachine)
{
    const auto parsed = parse({});
    ASSERT_TRUE(std::holds_alternative<ServiceConfig>(parsed));
    const ServiceConfig &config = std::get<ServiceConfig>(parsed);
    // No public address is given, so the base is put together from the listening address, the port
    // and the base path.
    EXPECT_EQ(config.publicBase(), QStringLiteral("http://127.0.0.1:8460/"));
    EXPECT_EQ(config.source, ServiceConfig::Source::Live);
    EXPECT_EQ(config.upstream.toString(), QStringLiteral("https://api.open-meteo.com/v1/forecast"));
    EXPECT_EQ(config.cache.timeToLive, std::chrono::minutes(30));
    EXPECT_EQ(config.cache.staleLimit, std::chrono::hours(3));
    EXPECT_EQ(config.offeredVersion, QStringLiteral("1.7"));
}

TEST(ServiceOptions, ReadsEveryOption)
{
    const auto parsed = parse({QStringLiteral("--listen=::1"), QStringLiteral("--port=9000"),
        QStringLiteral("--base-path=/nimbolux/"), QStringLiteral("--source=recorded"),
        QStringLiteral("--ttl=10"), QStringLiteral("--stale=60"),
        QStringLiteral("--upstream-timeout=3"),
        QStringLiteral("--upstream=http://127.0.0.1:1/v1/forecast"),
        QStringLiteral("--offered-version=1.8"), QStringLiteral("--access-log"),
        QStringLiteral("--connections-per-address=8"), QStringLiteral("--fetches-per-address=2"),
        QStringLiteral("--api-key-file=/run/secrets/open-meteo")});
    // The text after << is evaluated only when the check fails, and then the variant does hold an
    // Exit, so reading it there does not throw.
    ASSERT_TRUE(std::holds_alternative<ServiceConfig>(parsed))
        << std::get<ServiceOptions::Exit>(parsed).text.toStdString();
    const ServiceConfig &config = std::get<ServiceConfig>(parsed);
    // An IPv6 address needs brackets in a URL, or its colons could not be told from the one before
    // the port.
    EXPECT_EQ(config.publicBase(), QStringLiteral("http://[::1]:9000/nimbolux/"));
    EXPECT_EQ(config.source, ServiceConfig::Source::Recorded);
    // Both --ttl and --stale are given in minutes, so 10 and 60 replace the defaults of 30 minutes
    // and 3 hours.
    EXPECT_EQ(config.cache.timeToLive, std::chrono::minutes(10));
    EXPECT_EQ(config.cache.staleLimit, std::chrono::minutes(60));
    EXPECT_EQ(config.cache.waitLimit, std::chrono::seconds(8));
    EXPECT_EQ(config.offeredVersion, QStringLiteral("1.8"));
    EXPECT_TRUE(config.accessLog);
    EXPECT_EQ(config.http.connectionsPerAddress, 8);
    EXPECT_EQ(config.fetchesPerAddress, 2);
    EXPECT_EQ(config.apiKeyFile, QStringLiteral("/run/secrets/open-meteo"));
}

TEST(ServiceOptions, EachBadOptionGetsItsOwnMessage)
{
    // Only the start of each message is compared, so an entry may stop at "expected" and leave the
    // rest of the wording free. For the port and the ttl, zero is the value just below a range
    // that starts at 1.
    const std::pair<QString, const char *> cases[] = {
        {QStringLiteral("--port=0"), "--port: expected a whole number from 1 to 65535, got \"0\""},
        {QStringLiteral("--port=http"), "--port: expected a whole number"},
        {QStringLiteral("--listen=localhost"), "--listen: expected an IP address"},
        {QStringLiteral("--base-path=weather"), "--base-path: expected a path"},
        {QStringLiteral("--base-path=/a/../"), "--base-path: expected a path"},
        {QStringLiteral("--source=internet"), "--source: expected live, recorded or auto"},
        {QStringLiteral("--upstream=ftp://x/"), "--upstream: expected an http or https address"},
        {QStringLiteral("--upstream=https://x/f?apikey=1"), "--upstream: expected"},
        {QStringLiteral("--ttl=0"), "--ttl: expected a whole number from 1 to 1440"},
        {QStringLiteral("--stale=-1"), "--stale: expected"},
        {QStringLiteral("--offered-version=17"), "--offered-version: expected a version"},
        {QStringLiteral("--public-url=not a url"), "--public-url: expected"},
        {QStringLiteral("--threads=1"), "--threads: expected"},
        {QStringLiteral("--fetches-per-address=0"), "--fetches-per-address: expected"},
        {QStringLiteral("--connections-per-address=x"), "--connections-per-address: expected"},
        {QStringLiteral("--colour"), "Unknown option 'colour'"},
        {QStringLiteral("extra"), "unexpected argument \"extra\""},
    };
    // Each argument is parsed alone, so its message cannot come from another option.
    for (const auto &[argument, message] : cases) {
        const auto parsed = parse({argument});
        ASSERT_TRUE(std::holds_alternative<ServiceOptions::Exit>(parsed)) << argument.toStdString();
        const auto &exit = std::get<ServiceOptions::Exit>(parsed);
        // Bad usage ends with code 2, which callers can tell from the 0 of help and version.
        EXPECT_EQ(exit.code, 2);
        EXPECT_TRUE(exit.text.startsWith(QString::fromUtf8(message))) << exit.text.toStdString();
    }
    // Asking for help or the version also ends the program before it serves anything, so the
    // result is again an Exit, though not an error.
    const auto help = parse({QStringLiteral("--help")});
    ASSERT_TRUE(std::holds_alternative<ServiceOptions::Exit>(help));
    EXPECT_EQ(std::get<ServiceOptions::Exit>(help).code, 0);
    const auto version = parse({QStringLiteral("--version")});
    ASSERT_TRUE(std::holds_alternative<ServiceOptions::Exit>(version));
    // This is the program's own version; the default for the offered version has the same number,
    // so the two expectations belong together.
    EXPECT_EQ(std::get<ServiceOptions::Exit>(version).text, QStringLiteral("nimbolux-service 1.7"));
    EXPECT_EQ(std::get<ServiceOptions::Exit>(version).code, 0);
}
