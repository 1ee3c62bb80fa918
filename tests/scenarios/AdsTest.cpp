// The ads as the player meets them, through the whole program: interstitials at the timer and
// on coming back to the menu, rewarded videos from the playing screen's skip-level button.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenarioRun.h"

using namespace testing_support;
using nlohmann::json;

namespace {

const std::string kNoRemote = "--remote-config http://127.0.0.1:1";
// The ad close button (its centre, 56 units in from the top right corner of the 720 canvas).
const std::string kCloseAd = "click 664 56\n";
const std::string kSkip = "click GameMainWindow callPassLevel\n";
// The first menu waits on its loading bar (the cash decision comes from the fallback); then play.
const std::string kIntoTheGame = "wait 11\nclick MainMenuWindow StartGame\nwait 1\n";

class Ads : public ::testing::Test {
protected:
    void SetUp() override {
        run.dir = freshTempDir(std::string("ads-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(run.dir); }

    json play(const std::string& script, const std::string& args) {
        auto r = run.play(script + "dump " + run.dumpPath("end") + "\n", kNoRemote + " " + args);
        EXPECT_EQ(r.status, 0) << r.out;
        json d = run.dump("end");
        EXPECT_FALSE(d.is_discarded()) << r.out;
        return d.is_discarded() ? json::object() : d;
    }
    std::string dump(const std::string& name) const { return "dump " + run.dumpPath(name) + "\n"; }

    static std::vector<std::string> froms(const json& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e.value("from", "?"));
        return out;
    }
    static int events(const json& d, const std::string& name) {
        return static_cast<int>(std::count_if(d["analytics"].begin(), d["analytics"].end(),
                                              [&](const json& e) { return e.value("name", "") == name; }));
    }
    static bool windowOpen(const json& d, const std::string& cls) {
        for (const auto& w : d["windows"])
            if (w == cls) return true;
        return false;
    }

    ScenarioRun run;
};

TEST_F(Ads, TimerShowsAnInterstitialEvery150SecondsWithADelayedClose) {
    const std::string script = "wait 151\n" + dump("shown") + kCloseAd + "wait 1\n" + dump("early") +
                               "wait 1.5\n" + kCloseAd + "wait 0.5\n" + dump("closed") + "wait 150\n";
    json d = play(script, "");
    json shown = run.dump("shown"), early = run.dump("early"), closed = run.dump("closed");
    EXPECT_TRUE(shown["ads"]["banner"]);
    EXPECT_EQ(shown["ads"]["onScreen"], "interstitial");
    EXPECT_EQ(froms(shown["ads"]["interstitials"]), std::vector<std::string>{"auto"});
    // A press where the close button will be does nothing in its first two seconds.
    EXPECT_EQ(early["ads"]["onScreen"], "interstitial");
    EXPECT_EQ(closed["ads"]["onScreen"], "");
    EXPECT_EQ(froms(d["ads"]["interstitials"]), (std::vector<std::string>{"auto", "auto"}));
    const double t0 = d["ads"]["interstitials"][0]["time"], t1 = d["ads"]["interstitials"][1]["time"];
    EXPECT_NEAR(t1 - t0, 150.0, 0.5);
    EXPECT_EQ(events(d, "ad_iad_show"), 2);
}

TEST_F(Ads, AnAttemptThatFindsNoAdStillStartsANewInterval) {
    // No fill: each timer attempt finds nothing and says so once.
    json d = play("wait 301\n", "--ads fill=0");
    EXPECT_EQ(events(d, "ad_iad_noad"), 2);
    EXPECT_TRUE(d["ads"]["interstitials"].empty());
    EXPECT_FALSE(d["ads"]["banner"]);
}

TEST_F(Ads, ComingBackToTheMenuWaitsForAnInterstitialAndItsRetriesBlockTheTimer) {
    // The first entry shows none; the second run's menu asks and keeps asking until one loads.
    play("wait 12\n", "--ads latency=0");
    json d = play("wait 12\n" + dump("menu"), "--ads latency=0");
    EXPECT_EQ(froms(run.dump("menu")["ads"]["interstitials"]), std::vector<std::string>{"MainWindow"});

    // Nothing ever fills: the menu's retries every half second restamp the interval, so the
    // timer's attempt at 150 seconds is turned away without a word.
    d = play("wait 160\n", "--ads fill=0");
    EXPECT_EQ(events(d, "ad_iad_noad"), 0);
    EXPECT_TRUE(d["ads"]["interstitials"].empty());

    // With a slow load the menu shows it as soon as it is in.
    d = play("wait 12\n", "--ads latency=9");
    ASSERT_EQ(d["ads"]["interstitials"].size(), 1u);
    EXPECT_EQ(d["ads"]["interstitials"][0]["from"], "MainWindow");
}

TEST_F(Ads, AWatchedVideoPaysAndAnEarlyCloseDoesNot) {
    json d = play(kIntoTheGame + kSkip + "wait 2\n" + dump("playing") + "wait 3.5\n" + kCloseAd +
                      "wait 2.5\n" + dump("paid") + kSkip + "wait 1\n" + kCloseAd + "wait 6\n",
                  "--ads latency=0");
    json playing = run.dump("playing"), paid = run.dump("paid");
    EXPECT_EQ(playing["ads"]["onScreen"], "rewarded");
    EXPECT_EQ(playing["game"]["level"], 1);
    EXPECT_EQ(paid["game"]["level"], 2);
    EXPECT_EQ(events(paid, "ad_video_over"), 1);
    // The second video was closed after a second: no reward, the level stays.
    EXPECT_EQ(froms(d["ads"]["videos"]), (std::vector<std::string>{"skip_level", "skip_level"}));
    EXPECT_EQ(d["ads"]["onScreen"], "");
    EXPECT_EQ(d["game"]["level"], 2);
    EXPECT_EQ(events(d, "ad_video_over"), 1);
    const auto show = std::find_if(d["analytics"].begin(), d["analytics"].end(),
                                   [](const json& e) { return e.value("name", "") == "ad_video_show"; });
    ASSERT_NE(show, d["analytics"].end());
    EXPECT_EQ((*show)["params"], (json{{"from", "skip_level"}, {"adsource", "Mopub"}}));
}

TEST_F(Ads, NoVideoAfterThreeSecondsPaysThroughAReadyInterstitial) {
    // Loads take 4 seconds: the video watched first is not replaced in time for the second ask.
    json d = play(kIntoTheGame + kSkip + "wait 6\n" + kCloseAd + "wait 0.5\n" + kSkip + "wait 1\n" +
                      dump("waiting") + "wait 4\n",
                  "--ads latency=4,video=1");
    json waiting = run.dump("waiting");
    EXPECT_TRUE(windowOpen(waiting, "LoadingWindow"));
    EXPECT_EQ(waiting["game"]["level"], 2);
    EXPECT_FALSE(windowOpen(d, "LoadingWindow"));
    EXPECT_EQ(froms(d["ads"]["interstitials"]), std::vector<std::string>{"rad_skip_level"});
    EXPECT_EQ(d["ads"]["onScreen"], "interstitial");  // the player is paid without closing it
    EXPECT_EQ(d["game"]["level"], 3);
    EXPECT_EQ(events(d, "ad_video_noad"), 1);
}

TEST_F(Ads, NoVideoAndNoInterstitialTellsThePlayer) {
    json d = play(kIntoTheGame + kSkip + "wait 1\n" + dump("waiting") + "wait 2.5\n", "--ads fill=0");
    EXPECT_TRUE(windowOpen(run.dump("waiting"), "LoadingWindow"));
    EXPECT_FALSE(windowOpen(d, "LoadingWindow"));
    EXPECT_TRUE(windowOpen(d, "DialogWindow"));
    EXPECT_EQ(d["labels"].value("DialogWindow/labelMsg", ""),
              "No video is ready right now.\nPlease try again in a moment.");
    EXPECT_EQ(d["game"]["level"], 1);
    EXPECT_EQ(events(d, "ad_video_noad"), 1);
}

TEST_F(Ads, AVideoThatFailsToPlayIsTriedOnceMoreThenThePlayerIsTold) {
    json d = play(kIntoTheGame + kSkip + "wait 5\n", "--ads latency=0,fail=play");
    EXPECT_EQ(froms(d["ads"]["videos"]), (std::vector<std::string>{"skip_level", ""}));
    EXPECT_TRUE(windowOpen(d, "DialogWindow"));
    EXPECT_FALSE(windowOpen(d, "LoadingWindow"));
    EXPECT_EQ(d["game"]["level"], 1);
}

}  // namespace
