// The application component: start-up, the first-frame Init, the frame step and its failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "RunProgram.h"
#include "SceneTestKit.h"
#include "content/GameConfigWrap.h"
#include "root/AppMain.h"
#include "core/BackKeyManager.h"
#include "core/InvokeFunc.h"
#include "engine/Companion.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace {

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
    for (int i = 0; i < 60 * 310; ++i) frame();
    EXPECT_GE(liveAfterInit, 1);
    EXPECT_EQ(game::InvokeFunc::LiveCount(), 1);
}

TEST_F(AppMainTest, EditorConfigLoadWithoutAnAppMainLogsAndChangesNothing) {
    game::AppMain::Instance = nullptr;
    game::GameConfigWrap::configDic.clear();
    game::AppMain::loadConfigInEdit();
    EXPECT_TRUE(game::GameConfigWrap::configDic.empty());
}

}  // namespace
