/*
 * Tests HTTP fetches that a separate program carries out, from the request to the outcome, body
 * and error text the caller reads. The fixture pairs a local server with a client for the fetch
 * program, and fetched() covers the usual path of request, wait and result. Other tests give the
 * client no program, or a small shell script, to see how it judges one that is absent or goes
 * wrong. Outcomes are read after finished() has been emitted, except in the abort test, where it
 * must stay silent.
 */
#include "LoopbackHttpServer.h"
#include "TestHttp.h"
#include "platform/HttpClient.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Outcome = platform::HttpFetch::Outcome;

class HttpFetchTest : public testing::Test {
protected:
    // Starts a GET of `path` and waits for its end.
    std::unique_ptr<platform::HttpFetch> fetched(
        const QUrl &url, qint64 maxBytes = 1024, bool followRedirects = true)
    {
        // get() returns a plain pointer, and the caller takes over the fetch.
        std::unique_ptr<platform::HttpFetch> fetch(http.get({url, maxBytes, followRedirects}));
        // Attached before the event loop runs again, so a signal that comes from the loop is not
        // missed.
        QSignalSpy finished(fetch.get(), &platform::HttpFetch::finished);
        // ASSERT_TRUE returns without a value and would not compile in a function that returns
        // one.
        EXPECT_TRUE(finished.wait(20000));
        // The wait ends with the first signal; the count shows that no second one came along with
        // it.
        EXPECT_EQ(finished.size(), 1);
        return fetch;
    }

    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
};

TEST_F(HttpFetchTest, EachOutcomeOfAnAnswerIsTold)
{
    server.route(QStringLiteral("/ok"), testsupport::HttpResponse {200, {}, "sunny"});
    server.route(QStringLiteral("/empty"), testsupport::HttpResponse {200, {}, {}});
    server.route(QStringLiteral("/missing"), testsupport::HttpResponse {404, {}, "no"});
    // One byte above the default cap of 1024.
    server.route(
        QStringLiteral("/large"), testsupport::HttpResponse {200, {}, QByteArray(1025, 'x')});
    // The explicit length of 5 keeps the bytes after the zero, where a plain C string would end.
    // They must come through the fetch program unchanged, line ends included.
    server.route(QStringLiteral("/binary"),
        testsupport::HttpResponse {200, {}, QByteArray("a\0\n\r\xff", 5)});
    const struct {
        const char *path;
        Outcome outcome;
        // True for the 404 and the oversized body as well: the server did reply, although no body
        // is handed over.
        bool answered;
        QByteArray body;
        // A fragment that the error text must contain, not the whole text.
        const char *reason;
    } cases[] = {
        {"/ok", Outcome::Delivered, true, "sunny", ""},
        {"/empty", Outcome::Delivered, true, "", ""},
        {"/binary", Outcome::Delivered, true, QByteArray("a\0\n\r\xff", 5), ""},
        {"/missing", Outcome::ErrorStatus, true, "", "server replied"},
        {"/large", Outcome::TooLarge, true, "", "body over 1024 bytes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const auto fetch = fetched(server.url(QString::fromLatin1(c.path)));
        EXPECT_EQ(fetch->outcome(), c.outcome);
        EXPECT_EQ(fetch->answered(), c.answered);
        EXPECT_EQ(fetch->takeBody(), c.body);
        EXPECT_TRUE(fetch->errorString().contains(QString::fromUtf8(c.reason)))
            << fetch->errorString().toStdString();
    }
}

TEST_F(HttpFetchTest, NoAnswerAndAddressesThatAreNotFetched)
{
    // Listening without a port number lets the system choose a free one. Once the server is closed
    // nobody listens there, so a connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl nobody(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();
    const struct {
        const char *name;
        QUrl url;
        const char *reason;
    } cases[] = {
        {"nobody listens", nobody, "refused"},
        {"a local file", QUrl(QStringLiteral("file:///etc/passwd")), "not a web address"},
        {"no host", QUrl(QStringLiteral("http:///x")), "not a web address"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto fetch = fetched(c.url);
        EXPECT_EQ(fetch->outcome(), Outcome::NoAnswer);
        EXPECT_FALSE(fetch->answered());
        EXPECT_TRUE(fetch->errorString().contains(QLatin1String(c.reason)))
            << fetch->errorString().toStdString();
    }

    // An empty path is what the lookup returns when it finds no fetch program. The failure still
    // arrives through finished(), after get() has returned.
    platform::HttpClient uninstalled {QString()};
    std::unique_ptr<platform::HttpFetch> fetch(uninstalled.get({server.url(), 10}));
    QSignalSpy finished(fetch.get(), &platform::HttpFetch::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(fetch->outcome(), Outcome::NoAnswer);
    EXPECT_TRUE(fetch->errorString().contains(QLatin1String("not installed")));
}

TEST_F(HttpFetchTest, ARedirectIsFollowedOnlyWhenAsked)
{
    server.route(QStringLiteral("/ok"), testsupport::HttpResponse {200, {}, "sunny"});
    // The one free header line carries the Location.
    server.route(QStringLiteral("/moved"),
        testsupport::HttpResponse {302, "text/plain\r\nLocation: /ok", {}});
    const auto followed = fetched(server.url(QStringLiteral("/moved")));
    EXPECT_EQ(followed->outcome(), Outcome::Delivered);
    EXPECT_EQ(followed->takeBody(), "sunny");
    // Following the redirect makes two requests: /moved, then /ok.
    ASSERT_EQ(server.requests().size(), 2);

    const auto kept = fetched(server.url(QStringLiteral("/moved")), 1024, false);
    EXPECT_TRUE(kept->answered());
    EXPECT_TRUE(kept->takeBody().isEmpty());
    // One more request than before: the 302 itself is the answer, and its target is not asked for.
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(HttpFetchTest, AnAbortedFetchEndsItsProgramAndSaysNothing)
{
    // The last field holds the answer back until release(), so the fetch is still under way when
    // it is aborted.
    server.route(QStringLiteral("/held"), testsupport::HttpResponse {200, {}, "late", true});
    std::unique_ptr<platform::HttpFetch> fetch(http.get({server.url(QStringLiteral("/held")), 10}));
    QSignalSpy finished(fetch.get(), &platform::HttpFetch::finished);
    // The request must have reached the server first; otherwise there would be no open connection
    // whose closing could be seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 20000));
    fetch->abort();
    // The program's connection closes with it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openHeldCount() == 0; }, 5000));
    // The answer is let go and given 100 ms, so that a late signal would have the chance to show
    // itself.
    server.release(0);
    QTest::qWait(100);
    EXPECT_TRUE(finished.isEmpty());
    // An abort is not an outcome of its own; the fetch stays as it was before any result.
    EXPECT_EQ(fetch->outcome(), Outcome::Pending);
}

TEST_F(HttpFetchTest, WhatTheFetchProgramSaysIsTakenWithinBounds)
{
    // Stand-ins for a fetch program gone wrong.
    const struct {
        const char *name;
        // The script's output stands for the body, and its exit status and error stream for the
        // program's report. The first one writes 100000 bytes and still exits with 0, so the
        // client must enforce the cap of 1024 itself.
        const char *script;
        Outcome outcome;
        // The reason comes from the error stream when there is one: the third script prints "Qt
        // says" as output and "gone" as error, and "gone" is expected. The last script prints
        // nothing, so the text falls back on its exit status, 2.
        const char *reason;
    } cases[] = {
        {"writes past the cap", "head -c 100000 /dev/zero; exit 0", Outcome::TooLarge,
            "body over 1024 bytes"},
        {"is killed", "kill -9 $$", Outcome::NoAnswer, "ended abnormally"},
        {"exits with an unknown status", "echo Qt says; echo gone >&2; exit 9", Outcome::NoAnswer,
            "gone"},
        {"says nothing", "exit 2", Outcome::NoAnswer, "failed (2)"},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a file of its own without spaces in the name, such as is-killed.
        const QString path = folder.filePath(QString::fromLatin1(c.name).replace(u' ', u'-'));
        QFile program(path);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
        // Closing writes out the buffered script. It also has to come before the start, as Linux
        // can refuse to execute a file that is still open for writing.
        program.close();
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        platform::HttpClient wrong {path};
        std::unique_ptr<platform::HttpFetch> fetch(wrong.get({server.url(), 1024}));
        QSignalSpy finished(fetch.get(), &platform::HttpFetch::finished);
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(fetch->outcome(), c.outcome);
        // Whatever a failed program wrote before its end is not handed out as a body.
        EXPECT_TRUE(fetch->takeBody().isEmpty());
        EXPECT_TRUE(fetch->errorString().contains(QLatin1String(c.reason)))
            << fetch->errorString().toStdString();
    }
}

} // namespace
