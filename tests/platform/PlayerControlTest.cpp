/*
 * Exercises the XML call bridge between a host and a loaded movie, in both directions. Host calls
 * enter through callFunction and reach callbacks the movie registered; movie calls leave as the
 * flashCall signal, and the host answers through setReturnValue. EchoMovie stands in for real
 * content and makes its one outgoing call while it is being built, so a host must connect before
 * loadMovie. The last test follows visibility from window to movie.
 */
#include "platform/PlayerControl.h"
#include "TestHttp.h"
#include "platform/Error.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"

#include "FakeDesktop.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A movie that echoes its argument and calls the host once when loaded.
class EchoMovie final : public platform::Movie {
public:
    explicit EchoMovie(platform::MovieContext &context)
    {
        context.external.addCallback(QStringLiteral("echo"), [](const QStringList &arguments) {
            return std::optional<QString>(arguments.join(QLatin1Char('+')));
        });
        context.external.addCallback(QStringLiteral("silent"),
                                     [](const QStringList &) { return std::optional<QString>(); });
        // Runs inside the constructor, hence inside loadMovie. The answer is needed as soon as
        // call returns, so a slot has to supply it before flashCall has finished emitting.
        initAnswer = context.external.call(QStringLiteral("init"));
    }
    QWidget *display() override { return &m_display; }
    void setOnScreen(bool visible) override { onScreen = visible; }

    std::optional<QString> initAnswer;
    bool onScreen = false;

private:
    QWidget m_display;
};

class PlayerControlTest : public testing::Test {
protected:
    platform::VirtualClock clock;
    testsupport::FakeDesktop desktop;
    platform::HttpClient http {testsupport::fetchProgram()};
    // Declared last because members are built in order of declaration and the player is handed the
    // three above it.
    platform::PlayerControl player {clock, desktop, http, QStringLiteral("http://127.0.0.1/")};
};

TEST_F(PlayerControlTest, CarriesCallsBothWaysAsEnvelopes)
{
    QStringList requests;
    QObject::connect(&player, &platform::PlayerControl::flashCall, [&](const QString &request) {
        requests << request;
        player.setReturnValue(QStringLiteral("<string>-1</string>"));
    });
    EchoMovie *movie = nullptr;
    player.loadMovie([&](platform::MovieContext &context) {
        auto created = std::make_unique<EchoMovie>(context);
        // The raw pointer is taken before ownership moves out with the return; it stays usable for
        // as long as the player keeps the movie.
        movie = created.get();
        return created;
    });

    ASSERT_TRUE(movie);
    EXPECT_EQ(requests, QStringList{QStringLiteral(
                            "<invoke name=\"init\" returntype=\"xml\"><arguments></arguments></invoke>")});
    EXPECT_EQ(movie->initAnswer, QStringLiteral("-1"));
    // Arguments are unescaped on the way in and escaped on the way out: a&amp;b arrives as a&b,
    // joins with c to a&b+c, and returns as a&amp;b+c.
    EXPECT_EQ(player.callFunction(QStringLiteral("<invoke name=\"echo\" returntype=\"xml\"><arguments>"
                                                 "<string>a&amp;b</string><string>c</string></arguments></invoke>")),
              QStringLiteral("<string>a&amp;b+c</string>"));
    // An empty optional from the callback becomes undefined, which the host can tell apart from an
    // empty string.
    EXPECT_EQ(player.callFunction(QStringLiteral("<invoke name=\"silent\" returntype=\"xml\"><arguments/></invoke>")),
              QStringLiteral("<undefined/>"));
}

TEST_F(PlayerControlTest, HostThatDoesNotAnswerGivesNull)
{
    EchoMovie *movie = nullptr;
    player.loadMovie([&](platform::MovieContext &context) {
        auto created = std::make_unique<EchoMovie>(context);
        movie = created.get();
        return created;
    });
    // Nothing is connected to flashCall here, so no return value is set and the movie gets an
    // empty optional instead of an empty string.
    EXPECT_FALSE(movie->initAnswer);
}

TEST_F(PlayerControlTest, FailedCallsAreErrors)
{
    // This envelope is well formed, so the first two failures come from the missing movie and then
    // from a name EchoMovie does not register, not from parsing.
    const QString appInit = QStringLiteral(
        "<invoke name=\"appInit\" returntype=\"xml\"><arguments><string>1</string></arguments></invoke>");
    EXPECT_THROW(player.callFunction(appInit), platform::Error); // no movie yet
    player.loadMovie([](platform::MovieContext &context) { return std::make_unique<EchoMovie>(context); });
    EXPECT_THROW(player.callFunction(appInit), platform::Error); // not registered
    EXPECT_THROW(player.callFunction(QStringLiteral("garbage")), platform::Error);
}

TEST_F(PlayerControlTest, TellsTheMovieWhetherItIsOnScreen)
{
    QWidget window;
    // The window is the parent and deletes this player, which is why it is made with new and not
    // deleted here.
    auto *shownPlayer = new platform::PlayerControl(clock, desktop, http, QString(), &window);
    EchoMovie *movie = nullptr;
    shownPlayer->loadMovie([&](platform::MovieContext &context) {
        auto created = std::make_unique<EchoMovie>(context);
        movie = created.get();
        return created;
    });
    EXPECT_FALSE(movie->onScreen);
    window.show();
    EXPECT_TRUE(movie->onScreen);
    window.hide();
    EXPECT_FALSE(movie->onScreen);
}

} // namespace
