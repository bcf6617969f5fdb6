/*
 * Checks the timing of the update notice and which address a click opens when notice and banner
 * reply follow each other. Time is virtual and moves only through clock.advance(), so the strip's
 * calls carry exact moments. Downloads run in real time, which is why tests that need their result
 * also wait in settled().
 */
#include "BannerFixture.h"
#include "TestText.h"

#include <gtest/gtest.h>

namespace {

class BannerUpdateTest : public testing::Test, public BannerFixture {
protected:
    // The fixture base has already built the banner when this body runs, so the calls of its
    // set-up are recorded and would shift the positions checked below.
    BannerUpdateTest() { strip.calls.clear(); } // the set-up's own calls
    QString page() const { return server.url(QStringLiteral("/weather/")).toString(); }
    // The moments at which the banner was refreshed.
    QStringList refreshes() const { return strip.callsWith(QStringLiteral("show loading")); }
};

TEST_F(BannerUpdateTest, TheNoticeShowsAtOnceAndTheBannerRefreshes9999msLater)
{
    LogCapture log;
    banner->hasUpdate();
    EXPECT_EQ(strip.calls, texts({"0 show update", "0 fadeInUpdate"}));
    EXPECT_EQ(log.messages, texts({"hasUpdate()", "showUpdate()"}));

    // Stops one millisecond short and then takes the last step, which pins the hide to exactly
    // 9999.
    clock.advance(9998);
    EXPECT_TRUE(refreshes().isEmpty());
    clock.advance(1);
    // Skips the two calls of the notice itself. The order counts as well: the notice is hidden
    // before loading is shown.
    EXPECT_EQ(strip.calls.mid(2),
        texts({"9999 hide update", "9999 show loading", "9999 hide container", "9999 hide fault"}));
    EXPECT_EQ(log.messages.mid(2, 1), texts({"hideUpdate()"}));

    ASSERT_TRUE(settled()); // the refresh's downloads, each timed while under way
    // One timer remains until 100 virtual ms after the downloads: it is still active at 99 and
    // gone at 100.
    clock.advance(99);
    EXPECT_EQ(clock.activeTimerCount(), 1); // the conveyor's last pause
    clock.advance(1);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(BannerUpdateTest, ASecondNoticeDropsTheFirstOnesHide)
{
    LogCapture log;
    banner->hasUpdate();
    clock.advance(3000);
    banner->hasUpdate();
    EXPECT_EQ(strip.callsWith(QStringLiteral("fadeInUpdate")),
        texts({"0 fadeInUpdate", "3000 fadeInUpdate"}));

    clock.advance(9998); // 12998: the first call's hide would have run at 9999
    EXPECT_TRUE(refreshes().isEmpty());
    EXPECT_TRUE(strip.isElementVisible(Element::Update));
    // Goes far past both possible moments, so a leftover first hide would show up as a second
    // refresh. The only one comes at 3000 + 9999 = 12999.
    clock.advance(20000);
    EXPECT_EQ(refreshes(), texts({"12999 show loading"}));
    EXPECT_EQ(log.messages.filter(QStringLiteral("hideUpdate()")).size(), 1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(BannerUpdateTest, AForecastRefreshHidesTheNoticeAndTheHideStillRefreshesLater)
{
    banner->hasUpdate();
    clock.advance(2000);
    banner->refresh();
    EXPECT_FALSE(strip.isElementVisible(Element::Update));
    // The refresh at 2000 does not cancel the notice's timer, so at 9999 the hide runs again on a
    // hidden notice and starts a second refresh.
    clock.advance(20000);
    EXPECT_EQ(refreshes(), texts({"2000 show loading", "9999 show loading"}));
    EXPECT_EQ(strip.callsWith(QStringLiteral("hide update")),
        texts({"2000 hide update", "9999 hide update"}));
}

TEST_F(BannerUpdateTest, ANoticeAfterTheReplyLeadsToTheProgramsPage)
{
    serveBanner(servePicture(QStringLiteral("/a.png")) + QStringLiteral("|http://ads.example/"));
    banner->refresh();
    ASSERT_TRUE(settled());
    // The notice comes after the reply and replaces the link as the click's target.
    banner->hasUpdate();
    strip.click();
    EXPECT_EQ(desktop.asked, QList<QUrl> {QUrl(page())});
}

TEST_F(BannerUpdateTest, AReplyAfterTheNoticeLeadsToTheBannersLinkAndLeavesTheNoticeShown)
{
    // The reply is held back so that the notice can come between request and reply.
    serveBanner(
        servePicture(QStringLiteral("/a.png")) + QStringLiteral("|http://ads.example/"), true);
    banner->refresh();
    banner->hasUpdate();
    strip.click();
    // The request must have reached the server before there is a held response to release.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 5000));
    server.release(0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(strip.pictures.size(), 1);
    EXPECT_TRUE(strip.isElementVisible(Element::Update));
    strip.click();
    // Whichever came last sets the target: the page while the reply was held, the banner's link
    // once it arrived.
    EXPECT_EQ(
        desktop.asked, (QList<QUrl> {QUrl(page()), QUrl(QStringLiteral("http://ads.example/"))}));
}

} // namespace
