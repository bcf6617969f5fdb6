/*
 * Turns the command line into a ServiceConfig, or into a text and exit code to leave with. parse()
 * declares the options with their defaults, lets Qt split the arguments, deals with help, version
 * and stray arguments, and then has readValues() take the values through a Reader. The Reader
 * keeps the first error while reading goes on to the end, so a partly valid configuration exists
 * for a while; parse() drops it when an error was noted.
 */
#include "service/ServiceOptions.h"

#include "service/DataFolder.h"
#include "service/http/ClientAddress.h"

#include "platform/BuildConfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>

namespace service {
namespace {

using Exit = ServiceOptions::Exit;

// A non-empty value name is what makes Qt expect a value after the option. Without a default, an
// option left out reads back as an empty string.
QCommandLineOption option(const char *name, const char *description, const char *valueName,
    const QString &defaultValue = {})
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
        QString::fromLatin1(valueName), defaultValue);
}

// Reads every value; the first bad one names itself in `error`.
class Reader {
public:
    explicit Reader(const QCommandLineParser &parser) : m_parser(parser) { }

    QString error;

    QString text(const char *name) const { return m_parser.value(QString::fromLatin1(name)); }

    // A bad value is noted and still returned: 0 for text such as "12x", the number itself when it
    // is out of range. The caller may store it, since parse() discards the configuration once an
    // error is set.
    int number(const char *name, int low, int high)
    {
        bool ok = false;
        const int value = text(name).toInt(&ok);
        if (!ok || value < low || value > high)
            fail(name, QStringLiteral("a whole number from %1 to %2").arg(low).arg(high));
        return value;
    }

    void fail(const char *name, const QString &expected)
    {
        // Later errors are dropped, so one message is shown. The three texts go in with a single
        // arg() call, so a typed value that holds "%1" is not itself filled in.
        if (error.isEmpty())
            error = QStringLiteral("--%1: expected %2, got \"%3\"")
                        .arg(QLatin1String(name), expected, text(name));
    }

private:
    // Held by reference: the parser must outlive the reader and must have parsed its arguments
    // before a value is read.
    const QCommandLineParser &m_parser;
};

bool isBasePath(const QString &path)
{
    // Each segment needs a character and a closing slash: "/" and "/a/b/" match, "/a" and "//" do
    // not. Dots are allowed in segments, so "/a/../" matches too and has to be refused separately
    // below.
    static const QRegularExpression pattern(QStringLiteral("^/([A-Za-z0-9._~-]+/)*$"));
    return pattern.match(path).hasMatch() && !path.contains(QStringLiteral("/../"))
        && !path.contains(QStringLiteral("/./"));
}

bool isHttpUrl(const QUrl &url)
{
    // Text without a scheme, such as "example.com", parses as a path and fails for want of a host.
    return url.isValid() && !url.host().isEmpty() && url.query().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Reads in a fixed order, which decides the error shown: with both --ttl 0 and --port 0 given, the
// port is named, as it is read first. Defaults come through the same parser and pass the same
// checks.
void readValues(Reader &read, ServiceConfig &config)
{
    using std::chrono::minutes;
    using std::chrono::seconds;
    config.address = read.text("listen");
    // A host name such as "localhost" gives a null address, as QHostAddress resolves no names, and
    // is refused.
    if (QHostAddress(config.address).isNull())
        read.fail("listen", QStringLiteral("an IP address such as 127.0.0.1"));
    config.port = read.number("port", 1, 65535);
    config.basePath = read.text("base-path");
    if (!isBasePath(config.basePath))
        read.fail("base-path", QStringLiteral("a path that starts and ends with \"/\""));
    config.publicUrl = read.text("public-url");
    // Empty is allowed here, and publicBase() then builds the address itself. The upstream below
    // has no such way out: an empty value fails.
    if (!config.publicUrl.isEmpty() && !isHttpUrl(QUrl(config.publicUrl)))
        read.fail("public-url", QStringLiteral("an http or https address"));
    config.dataFolder = read.text("data");
    const QString source = read.text("source");
    if (source == QLatin1String("live"))
        config.source = ServiceConfig::Source::Live;
    else if (source == QLatin1String("recorded"))
        config.source = ServiceConfig::Source::Recorded;
    else if (source == QLatin1String("auto"))
        config.source = ServiceConfig::Source::Auto;
    else
        read.fail("source", QStringLiteral("live, recorded or auto"));
    config.recordingsFolder = read.text("recordings");
    config.upstream = QUrl(read.text("upstream"));
    if (!isHttpUrl(config.upstream))
        read.fail("upstream", QStringLiteral("an http or https address without a query"));
    config.caFile = read.text("ca-file");
    config.upstreamTimeout = seconds(read.number("upstream-timeout", 1, 60));
    config.cache.timeToLive = minutes(read.number("ttl", 1, 24 * 60));
    config.cache.staleLimit = minutes(read.number("stale", 0, 24 * 60));
    // The wait limit stays five seconds above the upstream timeout, so 10 gives 15;
    // upstreamTimeout must be read before this.
    config.cache.waitLimit = config.upstreamTimeout + seconds(5);
    config.offeredVersion = read.text("offered-version");
    if (!QRegularExpression(QStringLiteral("^[0-9]{1,3}\\.[0-9]{1,3}$"))
             .match(config.offeredVersion)
             .hasMatch())
        read.fail("offered-version", QStringLiteral("a version such as 1.7"));
    config.usageFile = read.text("usage-file");
    config.threads = read.number("threads", 2, 256);
    config.http.connectionsPerAddress = read.number("connections-per-address", 1, 10000);
    config.fetchesPerAddress = read.number("fetches-per-address", 1, 1000);
    config.apiKeyFile = read.text("api-key-file");
    const QString proxy = read.text("trusted-proxy");
    if (!proxy.isEmpty()) {
        boost::system::error_code error;
        // With an error code passed in, a bad address is reported through it instead of by an
        // exception.
        const auto address = boost::asio::ip::make_address(proxy.toStdString(), error);
        if (error)
            read.fail("trusted-proxy", QStringLiteral("an IP address such as 127.0.0.1"));
        else
            config.http.trustedProxy = clientKey(address);
    }
}

} // namespace

// The checks run from the parser's own errors down to single values. An unknown option wins over
// --help and gives code 2, while --help with --port 0 still prints the help, as values are read
// last.
std::variant<ServiceConfig, Exit> ServiceOptions::parse(const QStringList &arguments)
{
    // Supplies default texts for the parser, so that both agree. The cache times are counted in
    // seconds and divided by 60 for the options in minutes.
    const ServiceConfig defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The forecast service of Nimbolux: forecasts, banner, the program's page and usage "
        "counts over HTTP."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addOptions({
        option("listen", "Address to listen on (default 127.0.0.1).", "address", defaults.address),
        option("port", "Port to listen on (default 8460).", "port", QString::number(defaults.port)),
        option("base-path", "Path the service's pages live under (default /).", "path",
            defaults.basePath),
        option("public-url",
            "Address the program reaches the base path at (default "
            "http://<listen>:<port><base-path>).",
            "url"),
        option("data",
            "Folder holding the catalogue's cities.csv (default: the installed catalogue, "
            "else data).",
            "folder", defaultDataFolder(QCoreApplication::applicationDirPath())),
        option("source",
            "live (Open-Meteo), recorded (demonstration data) or auto (live, chosen at "
            "every fetch; recorded while Open-Meteo fails and no live forecast is left). "
            "Default live.",
            "source", QStringLiteral("live")),
        option("recordings", "Folder of recorded answers (default: the built-in ones).", "folder"),
        option("upstream", "Open-Meteo's forecast address.", "url", defaults.upstream.toString()),
        option(
            "ca-file", "Certificates to trust for the upstream (default: the system's).", "file"),
        option("upstream-timeout", "Seconds an upstream call may take (default 10).", "seconds",
            QString::number(defaults.upstreamTimeout.count())),
        option("ttl", "Minutes a forecast is served without asking again (default 30).", "minutes",
            QString::number(defaults.cache.timeToLive.count() / 60)),
        option("stale",
            "Minutes the last good forecast is served while the source fails "
            "(default 180).",
            "minutes", QString::number(defaults.cache.staleLimit.count() / 60)),
        option("offered-version", "Newest program version offered (default 1.7).", "version",
            defaults.offeredVersion),
        option("usage-file", "File that keeps the usage counts (default: memory only).", "file"),
        option("threads", "Threads serving all connections between them (default 4).", "count",
            QString::number(defaults.threads)),
        option("connections-per-address",
            "Connections one client address may hold open at once (default 64).", "count",
            QString::number(defaults.http.connectionsPerAddress)),
        option("fetches-per-address",
            "Weather source calls one client address may start a minute (default 6); over "
            "that, its requests for cities not yet kept are answered 429.",
            "count", QString::number(defaults.fetchesPerAddress)),
        option("trusted-proxy",
            "Address of a front proxy (nginx) whose X-Forwarded-For names the client.", "address"),
        option("api-key-file",
            "File holding the key of Open-Meteo's commercial API (or set "
            "NIMBOLUX_OPENMETEO_API_KEY); the key is never logged.",
            "file"),
    });
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("access-log"),
        QStringLiteral("Log the method, path and status of every request.")));
    // parse() returns on an error, help or version; process() would print and end the program
    // itself, leaving the caller no say.
    if (!parser.parse(arguments))
        return Exit {parser.errorText(), 2};
    if (parser.isSet(help))
        return Exit {parser.helpText(), 0};
    if (parser.isSet(version))
        return Exit {QStringLiteral("nimbolux-service ") + platform::BuildConfig::version(), 0};
    // Catches a forgotten option name: "nimbolux-service 8460" is refused instead of running on
    // the default port.
    if (!parser.positionalArguments().isEmpty())
        return Exit {
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()),
            2};

    ServiceConfig config;
    Reader read(parser);
    readValues(read, config);
    config.accessLog = parser.isSet(QStringLiteral("access-log"));
    if (!read.error.isEmpty())
        return Exit {read.error, 2};
    return config;
}

} // namespace service
