// The house ads' screens are templates (assets/ads/views/): the close button stands where the
// template puts it and the network answers that place; an ad whose template cannot be built
// fails to show rather than covering the game with nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "LogCapture.h"
#include "SceneTestKit.h"
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "platform-sim/AdNetwork.h"

using namespace engine;

namespace {

// Every test starts with one interstitial and one rewarded video requested under the real
// templates, and with the event types collected in order.
class AdViewsTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ads::reset();
        Templates::clearCache();
        ads::Settings s;
        s.latencySeconds = 0;
        ads::configure(s);
        // The listener writes into this fixture's events, so it must not be called once the
        // fixture is gone.
        ads::setListener([this](const ads::Event& e) { events.push_back(e.type); });
        ads::initialize({});
        ads::declareUnits(ads::Format::Interstitial, {"inter"});
        ads::declareUnits(ads::Format::Rewarded, {"video"});
        ads::requestInterstitial("inter");
        ads::requestRewarded("video");
        // Waits for both formats but asserts nothing; a test that needs an ad to be ready has to
        // check that itself.
        for (int i = 0; i < 5 && !(ads::interstitialReady("inter") && ads::rewardedReady("video")); ++i) frame();
    }
    void TearDown() override {
        ads::reset();
        paths::setAssetsDir("");
        Templates::clearCache();
        SceneTest::TearDown();
    }
    std::vector<ads::EventType> events;
};

// The expected place is 56 in from the right edge and 56 down from the top: on a canvas 720 wide,
// (664, 56).
TEST_F(AdViewsTest, TheCloseButtonIsWhereTheTemplatePutsItOnceItCanBePressed) {
    const float width = Screen::canvasSize().x;
    ASSERT_TRUE(ads::interstitialReady("inter"));
    ads::showInterstitial("inter");
    frame();
    EXPECT_EQ(ads::closeButtonDesign(), std::nullopt) << "not in the first two seconds";
    // At 60 frames a second, 130 frames are about 2.17 seconds, just past the two without a
    // button.
    for (int i = 0; i < 130; ++i) frame();
    // The optional is dereferenced next, so an empty one has to end the test.
    ASSERT_TRUE(ads::closeButtonDesign());
    EXPECT_FLOAT_EQ(ads::closeButtonDesign()->x, width - 56);
    EXPECT_FLOAT_EQ(ads::closeButtonDesign()->y, 56);
    ads::close();
    frame();

    ASSERT_TRUE(ads::rewardedReady("video"));
    ads::showRewarded("video");
    frame();
    ASSERT_TRUE(ads::closeButtonDesign()) << "a video can be closed from the start";
    EXPECT_FLOAT_EQ(ads::closeButtonDesign()->x, width - 56);
    EXPECT_FLOAT_EQ(ads::closeButtonDesign()->y, 56);
}

// Both ads were requested in SetUp with the templates in place. Only then does the assets folder
// change, so what fails here is building the view, not loading the ad.
TEST_F(AdViewsTest, AnAdWhoseTemplateCannotBeBuiltFailsToShow) {
    const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "zw-no-ad-templates";
    std::filesystem::create_directories(empty);
    paths::setAssetsDir(empty.string());
    // A template still in the cache could be built without its file, and the empty folder would go
    // unnoticed.
    Templates::clearCache();
    testing_support::LogCapture log;
    // Drops the events of the loading phase, so the list below holds just those of the two show
    // calls.
    events.clear();
    ads::showRewarded("video");
    ads::showInterstitial("inter");
    frame();
    EXPECT_EQ(ads::onScreen(), "");
    // The two formats report differently: the video gives a play failure, while the interstitial
    // gives shown and then dismissed, although nothing is on screen.
    EXPECT_EQ(events, (std::vector<ads::EventType>{ads::EventType::RewardedPlayFailed,
                                                   ads::EventType::InterstitialShown,
                                                   ads::EventType::InterstitialDismissed}));
    EXPECT_EQ(log.count("ads: showRewarded: the rewarded video cannot be built"), 1u)
        << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.count("templates: template ads/views/Interstitial: no file"), 1u);
    std::filesystem::remove_all(empty);
}

}  // namespace
