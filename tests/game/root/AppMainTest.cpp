// The application component: start-up, the first-frame Init, the frame step and its failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RunProgram.h"
#include "SceneTestKit.h"
#include "content/GameConfigWrap.h"
#include "platform/ADWrap.h"
#include "root/AppMain.h"
#include "core/BackKeyManager.h"
#include "core/DataCache.h"
#include "core/Logs.h"
#include "core/InvokeFunc.h"
#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "platform-sim/Companion.h"

namespace {

// Steps the application component through frames and watches what start-up, Init and the scheduled
// calls leave behind. CreateScene does the start-up work at once, while Init waits for the first
// frame, so tests that need a running application call frame() once before they measure. The
// fixture gives each test a fresh data folder, input queue and companion, and points the remote
// configuration at a local address that refuses connections. Results are read from static state
// such as AppMain::Instance, InvokeFunc and DataCache.
class AppMainTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::paths::setDataDir(testing_support::freshTempDir("appmain").string());
        engine::Preferences::reload();
        engine::Input::reset();
        engine::Input::install();
        engine::companion::reset();
        game::GameConfigWrap::ResetRemoteForTests();
        game::GameConfigWrap::SetRemoteHost("http://127.0.0.1:1");  // refused at once, no network
    }
    void TearDown() override {
        engine::Http::reset();
        engine::companion::reset();
        SceneTest::TearDown();
    }
    // Only queues the key; the next frame handles it.
    static void pressBack() {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = "Escape";
        engine::Input::push(e);
    }
};

TEST_F(AppMainTest, StartUpRunsAtCreationAndInitOnTheFirstFrameBeforeTheBackKey) {
    game::AppMain* app = game::AppMain::CreateScene();
    EXPECT_EQ(game::AppMain::Instance, app);
    EXPECT_FALSE(app->inited);
    EXPECT_EQ(engine::companion::receiver(), "SDKManager") << "the receiver is bound before start-up";

    bool initedWhenBackRan = false;
    int backCalls = 0;
    // Notes whether Init had run at the moment of the call. After the frame both have happened,
    // and their order could no longer be told.
    game::BackKeyManager::registerBackEvent([&] {
        ++backCalls;
        initedWhenBackRan = app->inited;
    });
    pressBack();
    frame();
    EXPECT_TRUE(app->inited);
    EXPECT_EQ(backCalls, 1);
    EXPECT_TRUE(initedWhenBackRan);
    EXPECT_TRUE(game::GameConfigWrap::WebState().requested) << "no decision stored: the remote switch is asked";
    frame();
    EXPECT_EQ(backCalls, 1) << "one press, one call";
}

TEST_F(AppMainTest, AFailingScheduledCallEndsOnlyThatFrameStep) {
    game::AppMain::CreateScene();
    frame();  // Init
    int later = 0;
    bool thrown = false;
    // Throws on its first call only. The second function is due at the same time and must still
    // run exactly once over the five frames, even if the throw cuts its first chance short.
    game::InvokeFunc::AddInvokeFunc(0, [&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("a broken timer");
        }
    });
    game::InvokeFunc::AddInvokeFunc(0, [&] { ++later; });
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(thrown);
    EXPECT_EQ(later, 1) << "the scheduler keeps running on later frames";
}

TEST_F(AppMainTest, TheInterstitialTimerRepeatsForTheWholeRun) {
    game::AppMain::CreateScene();
    frame();
    // The remote fallback (3 s) ends; the repeating 150-second timer stays live for good.
    const int liveAfterInit = game::InvokeFunc::LiveCount();
    // Each time the timer fires, the ad wrapper notes the time it tried an interstitial.
    const double start = engine::Clock::now();
    std::vector<double> tries;
    double last = game::DataCache::Get(game::CacheKeys::lastFullPageTime, 0.0);
    // 60 * 310 frames are 310 s of game time: past the second firing at 300 s and well short of a
    // third at 450 s, so exactly two tries are expected.
    for (int i = 0; i < 60 * 310; ++i) {
        frame();
        const double now = game::DataCache::Get(game::CacheKeys::lastFullPageTime, 0.0);
        // A try shows only as a change of the cached time, so the value is compared after every
        // frame.
        if (now != last) tries.push_back(now - start);
        last = now;
    }
    EXPECT_GE(liveAfterInit, 1);
    EXPECT_EQ(game::InvokeFunc::LiveCount(), 1);
    ASSERT_EQ(tries.size(), 2u) << "one try at 150 s and one at 300 s";
    EXPECT_NEAR(tries[0], game::AppMain::kAutoFullPageSeconds, 0.1);
    EXPECT_NEAR(tries[1], 2 * game::AppMain::kAutoFullPageSeconds, 0.1);
}

TEST_F(AppMainTest, EditorConfigLoadWithoutAnAppMainLogsAndChangesNothing) {
    // Instance is static and could still point at an earlier test's component, so it is cleared to
    // reach the branch that logs.
    game::AppMain::Instance = nullptr;
    game::GameConfigWrap::configDic.clear();
    testing_support::LogCapture log(engine::log::Level::Debug);
    game::AppMain::loadConfigInEdit();
    EXPECT_TRUE(game::GameConfigWrap::configDic.empty());
    EXPECT_EQ(log.count(std::string(game::Logs::ErrorPrefix) + "No Appmain Instance"), 1u)
        << ::testing::PrintToString(log.lines);
}

}  // namespace
