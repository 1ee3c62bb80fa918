// The house ads' creative: read from data, refused whole when bad, and optional: a blank
// creative still gives ads that load, show and close.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "SceneTestKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform-sim/AdNetwork.h"

using namespace engine;
using nlohmann::json;

namespace {

// The ads functions keep their state outside the fixture, so reset runs on both sides of every
// test: a creative or unit left by one test would otherwise still be there in the next. It comes
// before the base TearDown, while the test scene is still up.
class AdCreativeTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ads::reset();
    }
    void TearDown() override {
        ads::reset();
        SceneTest::TearDown();
    }
    // Shows an interstitial of a unit that fills at once.
    static void showInterstitial() {
        ads::Settings s;
        // Without latency the request is filled within a few frames, which the short wait below
        // counts on.
        s.latencySeconds = 0;
        ads::configure(s);
        ads::initialize({});
        ads::declareUnits(ads::Format::Interstitial, {"unit"});
        ads::requestInterstitial("unit");
        for (int i = 0; i < 5 && !ads::interstitialReady("unit"); ++i) frame();
        // An ASSERT leaves only this helper, not the test that called it, so a caller has to check
        // for itself that the ad came up.
        ASSERT_TRUE(ads::interstitialReady("unit"));
        ads::showInterstitial("unit");
        frame();
    }
    // Visits a node before its children, so f sees the whole subtree from the top down, including
    // n.
    static void forEach(Node* n, const std::function<void(Node*)>& f) {
        f(n);
        for (Node* c : n->children()) forEach(c, f);
    }
};

// One part is placed by "around", the other by a plain position. Angle 0 with radius 100 gives the
// point (100, 0), and the part is turned by 90.
TEST_F(AdCreativeTest, ReadsEveryFieldAndPlacesRingPartsPointingOut) {
    ads::Creative c;
    std::string error;
    ASSERT_TRUE(ads::parseCreative(json::parse(R"({
        "bannerIcon": {"name": "Icon", "sprite": "ui/icon", "size": [48, 150], "position": [40, 0],
                       "rotation": -90, "scale": 0.3},
        "bannerSlogan": "Try it", "logo": "ui/logo", "tagline": "One", "subline": "Two",
        "playLabel": "PLAY", "rewardLabel": "GET",
        "showpiece": {"name": "Wheel", "sprite": "ui/wheel", "size": [300, 300]},
        "parts": [{"name": "Spoke", "sprite": "ui/spoke", "size": [10, 20], "around": {"angle": 0, "radius": 100}},
                  {"name": "Cap", "sprite": "ui/cap", "position": [0, 5]}],
        "skin": {"pill": "ui/pill", "barFill": "ui/fill"}
    })"), c, error)) << error;
    EXPECT_EQ(c.bannerIcon.sprite, "ui/icon");
    EXPECT_FLOAT_EQ(c.bannerIcon.scale, 0.3f);
    EXPECT_FLOAT_EQ(c.bannerIcon.rotation, -90);
    EXPECT_EQ(c.bannerSlogan, "Try it");
    EXPECT_EQ(c.showpiece.name, "Wheel");
    EXPECT_EQ(c.rewardLabel, "GET");
    // The checks below index both parts, so a shorter list has to end the test here.
    ASSERT_EQ(c.parts.size(), 2u);
    EXPECT_NEAR(c.parts[0].position.x, 100, 1e-4);
    EXPECT_NEAR(c.parts[0].position.y, 0, 1e-4);
    EXPECT_FLOAT_EQ(c.parts[0].rotation, 90) << "stands on the circle, pointing outward";
    EXPECT_FLOAT_EQ(c.parts[1].position.y, 5);
    EXPECT_EQ(c.skin.pill, "ui/pill");
    EXPECT_EQ(c.skin.close, "") << "left out: the default";
}

// Each row holds one fault, and its reason names the path to the field, with the index for list
// entries such as parts[0].around. The last row pairs a good slogan with a bad scale: the slogan
// must not get through on its own.
TEST_F(AdCreativeTest, BadDataIsRefusedWholeWithItsReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"([1, 2])", "creative: not an object"},
        {R"({"logo": 3})", "logo: not a text"},
        {R"({"showpiece": {"size": [1]}})", "showpiece.size: not a pair of numbers"},
        {R"({"parts": {}})", "parts: not a list"},
        {R"({"parts": [{"around": {"angle": 1}}]})", "parts[0].around: needs angle and radius"},
        {R"({"skin": {"pill": false}})", "skin.pill: not a text"},
        {R"({"bannerSlogan": "fine", "bannerIcon": {"scale": "big"}})", "bannerIcon.scale: not a number"},
    };
    for (const auto& c : cases) {
        ads::Creative out;
        // Set beforehand so that an untouched output can be told from one that was cleared or
        // partly filled before the parse gave up.
        out.tagline = "kept";
        std::string error;
        EXPECT_FALSE(ads::parseCreative(json::parse(c.json), out, error)) << c.json;
        EXPECT_EQ(error, c.reason) << c.json;
        EXPECT_EQ(out.tagline, "kept") << c.json;
        EXPECT_EQ(out.bannerSlogan, "") << c.json;
    }
}

TEST_F(AdCreativeTest, AMissingCreativeIsLoggedAndTheCurrentOneKept) {
    ads::Creative c;
    c.tagline = "current";
    ads::setCreative(c);
    // The capture has to exist before the load, or the message would be written with nobody
    // listening.
    testing_support::LogCapture log;
    EXPECT_FALSE(ads::loadCreative("ads/NoSuchCreative"));
    EXPECT_EQ(log.count("ads: house-ad creative ads/NoSuchCreative cannot be read"), 1u)
        << ::testing::PrintToString(log.lines);
    EXPECT_EQ(ads::creative().tagline, "current");
    ads::reset();
    EXPECT_EQ(ads::creative().tagline, "") << "reset drops it";
}

TEST_F(AdCreativeTest, ABlankCreativeStillShowsAnAdWithNothingOfAGame) {
    showInterstitial();
    ASSERT_EQ(ads::onScreen(), "interstitial");
    Node* ad = nullptr;
    for (Node* root : scene().roots())
        if (root->name() == "AdNetwork") ad = root;
    // The walk below starts from this node, so a null one has to stop the test here.
    ASSERT_NE(ad, nullptr);
    int images = 0;
    bool showpiece = false;
    forEach(ad, [&](Node* n) {
        if (n->name() == "Showpiece") showpiece = true;
        if (auto* img = n->getComponent<ui::Image>()) {
            ++images;
            EXPECT_EQ(img->sprite(), "") << n->name() << " draws a plain colour";
        }
        if (auto* t = n->getComponent<ui::Text>()) {
            // "", "Ad" and the close button's countdown
            EXPECT_LE(t->text().size(), 2u) << n->name() << ": " << t->text();
        }
    });
    EXPECT_TRUE(showpiece) << "the network turns it even when it shows nothing";
    // The sprite check in the walk passes trivially when the ad has no images, so at least one
    // must have been counted.
    EXPECT_GT(images, 0);

    ads::Creative c;
    c.tagline = "Our tagline";
    c.logo = "ui/logo";
    // Set while the first ad is still up; the result is checked on the next ad, once this one has
    // been closed.
    ads::setCreative(c);
    // At 60 frames a second this is 2.5 seconds, past the two during which an interstitial offers
    // no close button.
    for (int i = 0; i < 150; ++i) frame();
    ads::close();
    frame();
    EXPECT_EQ(ads::onScreen(), "");
    showInterstitial();
    bool tagline = false, logo = false;
    for (Node* root : scene().roots())
        if (root->name() == "AdNetwork")
            forEach(root, [&](Node* n) {
                // The pointer is tested before its text is read, because many nodes of the ad may
                // carry no Text.
                if (auto* t = n->getComponent<ui::Text>(); t && t->text() == "Our tagline") tagline = true;
                if (auto* img = n->getComponent<ui::Image>(); img && img->sprite() == "ui/logo") logo = true;
            });
    EXPECT_TRUE(tagline);
    EXPECT_TRUE(logo);
}

}  // namespace
