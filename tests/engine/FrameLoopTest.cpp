// The frame loop: the fixed order of stages, hooks after a stage, game time with time scale,
// and the virtual wall clock moving with the frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestKit.h"

using engine::FrameLoop;
using engine::FrameTime;
using engine::Stage;
using ::testing::ElementsAre;

namespace {

// Frame numbers, time scale and stages are reached through static FrameLoop calls, and the tests
// count frames from 1 at scale 1, so each test needs the loop in its reset state when it starts.
class FrameLoopTest : public zwtest::SceneTest {};

TEST_F(FrameLoopTest, StagesRunInOrderWithTheirHooks) {
    std::vector<std::string> order;
    // The returned callback copies the pointer s, because mark's parameter is gone by the time a
    // frame runs, but refers to order, which must outlive the frames.
    auto mark = [&](const char* s) { return [&order, s](const FrameTime&) { order.push_back(s); }; };
    // Stages are set out of order, so the expected list can only come from the loop's own
    // sequence. The two Update hooks, by contrast, must keep the order they were added in.
    FrameLoop::setStage(Stage::Render, mark("render"));
    FrameLoop::setStage(Stage::Input, mark("input"));
    FrameLoop::setStage(Stage::Physics, mark("physics"));
    FrameLoop::setStage(Stage::Tweens, mark("tweens"));
    FrameLoop::addAfter(Stage::Destruction, mark("after-destruction"));
    FrameLoop::addAfter(Stage::Update, mark("after-update-1"));
    FrameLoop::addAfter(Stage::Update, mark("after-update-2"));

    // The scene's own stages are seen through a component and a delayed call.
    struct Probe : engine::Cloneable<Probe> {
        // A local struct cannot use the test's variables directly, so the list comes in by
        // pointer. It has no initial value and must be set before the first frame calls update.
        std::vector<std::string>* order;
        void update(float) override { order->push_back("update"); }
        void onMessage(const engine::Message&) override { order->push_back("delayed"); }
    };
    auto* p = engine::Node::create("probe")->addComponent<Probe>();
    p->order = &order;
    // A delay of 0 still waits for the frame: "delayed" is expected after the tweens, not ahead of
    // "input".
    p->invoke("Now", 0);
    frame();
    EXPECT_THAT(order, ElementsAre("input", "physics", "update", "after-update-1", "after-update-2", "tweens",
                                   "delayed", "after-destruction", "render"));
}

TEST_F(FrameLoopTest, GameTimeScalesAndWallClockFollowsRealTime) {
    const double wall0 = engine::Clock::now();
    frame(0.5f);
    FrameLoop::setTimeScale(0.25f);
    float seenDt = -1;
    // seenDt starts at -1, so a hook that never ran would fail the check below.
    FrameLoop::addAfter(Stage::Update, [&](const FrameTime& t) { seenDt = t.dt; });
    frame(0.5f);
    const FrameTime& t = FrameLoop::time();
    EXPECT_EQ(t.frame, 2u);
    EXPECT_FLOAT_EQ(t.dt, 0.125f);
    EXPECT_FLOAT_EQ(seenDt, 0.125f);
    EXPECT_FLOAT_EQ(t.unscaledDt, 0.5f);
    // 0.5 at scale 1 plus 0.5 * 0.25 = 0.125 gives 0.625.
    EXPECT_DOUBLE_EQ(t.gameTime, 0.625);
    EXPECT_DOUBLE_EQ(engine::Clock::now() - wall0, 1.0);  // unscaled

    FrameLoop::setTimeScale(0);
    frame(1);
    EXPECT_DOUBLE_EQ(FrameLoop::time().gameTime, 0.625);
    // Nonsense is refused with the old value kept.
    FrameLoop::setTimeScale(-1);
    FrameLoop::setTargetFps(0);
    // A negative step counts as a frame of zero length.
    frame(-3);
    EXPECT_EQ(FrameLoop::timeScale(), 0);
    EXPECT_EQ(FrameLoop::targetFps(), 60);
    EXPECT_FLOAT_EQ(FrameLoop::time().unscaledDt, 0);
    FrameLoop::setTargetFps(30);
    EXPECT_EQ(FrameLoop::targetFps(), 30);
}

TEST_F(FrameLoopTest, HooksAddedOrRemovedDuringAFrame) {
    std::vector<std::string> order;
    // Both ids are captured by reference because they are assigned only after the first hook's
    // lambda exists; they hold real values once a frame runs.
    int second = 0;
    int self = 0;
    self = FrameLoop::addAfter(Stage::Update, [&](const FrameTime&) {
        order.push_back("once");
        // The hook goes on using its captures after removing itself, so the loop must keep the
        // callback alive until it returns.
        FrameLoop::remove(self);
        FrameLoop::remove(second);  // a later hook of the same stage, removed before it ran
        // Added in frame 1 but first run in frame 2: running in both would put "added" in the list
        // twice.
        FrameLoop::addAfter(Stage::Update, [&](const FrameTime&) { order.push_back("added"); });
    });
    second = FrameLoop::addAfter(Stage::Update, [&](const FrameTime&) { order.push_back("second"); });
    frame();
    frame();
    EXPECT_THAT(order, ElementsAre("once", "added"));
}

// The knife's landing check: asked for when a tween ends, it must see the next physics step's
// contacts and run before anything else of that frame, once.
TEST_F(FrameLoopTest, OnceAfterPhysicsRunsRightAfterTheNextPhysicsStepAndOnlyOnce) {
    std::vector<std::string> order;
    auto mark = [&](const char* s) { return [&order, s](const FrameTime&) { order.push_back(s); }; };
    FrameLoop::setStage(Stage::Physics, mark("physics"));
    FrameLoop::addAfter(Stage::Physics, mark("after-physics"));
    FrameLoop::addAfter(Stage::Update, mark("update"));
    int calls = 0;
    FrameLoop::setStage(Stage::Tweens, [&](const FrameTime& t) {
        order.push_back("tweens");
        // Only frame 1 asks. Its physics has already run by the tweens stage, so the callback
        // waits for frame 2 and records "landing@2".
        if (t.frame != 1) return;
        FrameLoop::onceAfter(Stage::Physics, [&](const FrameTime& seen) {
            ++calls;
            order.push_back("landing@" + std::to_string(seen.frame));
        });
    });
    const int cancelled = FrameLoop::onceAfter(Stage::Update, mark("cancelled"));
    FrameLoop::remove(cancelled);
    frame();
    frame();
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(order, ElementsAre("physics", "after-physics", "update", "tweens",               // frame 1
                                   "physics", "after-physics", "landing@2", "update", "tweens",  // frame 2
                                   "physics", "after-physics", "update", "tweens"));             // frame 3
}

TEST_F(FrameLoopTest, ResetRestoresTheSceneStages) {
    // An empty stage is skipped, so the single update counted below shows that reset put the
    // scene's own stage back.
    FrameLoop::setStage(Stage::Update, nullptr);
    FrameLoop::setTimeScale(3);
    frame();
    FrameLoop::reset();
    EXPECT_EQ(FrameLoop::time().frame, 0u);
    EXPECT_EQ(FrameLoop::timeScale(), 1);
    auto* r = engine::Node::create("n")->addComponent<zwtest::Recorder>();
    frame();
    EXPECT_EQ(r->updates, 1);
    r->node()->destroy();
    // The node is counted as gone only after another frame, and r must not be used from here on.
    frame();
    EXPECT_EQ(scene().nodeCount(), 0u);
}

}  // namespace
