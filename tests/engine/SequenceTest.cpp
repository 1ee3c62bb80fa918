// Sequences: placing steps on the timeline, loops, callbacks that build the next cycle, kills
// with and without completing, and a time scale per sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestKit.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using ::testing::ElementsAre;

namespace {

class SequenceTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        TweenManager::reset();
    }
    // A linear tween of one of the test's numbers.
    Tween linear(float& v, float to, float duration) {
        return Tween::to([&v] { return v; }, [&v](float x) { v = x; }, to, duration).setEase(Ease::Linear);
    }
    static void advance(float seconds, float dt = 0.125f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) TweenManager::update(dt);
    }
    std::vector<std::string> log;
    float a = 0, b = 0;
};

TEST_F(SequenceTest, AppendIntervalAndCallbackFollowOneAnother) {
    auto seq = Sequence::create();
    seq.append(linear(a, 10, 1.0f))
        .appendInterval(0.5f)
        .appendCallback([&] { log.push_back("pause over, b=" + std::to_string(static_cast<int>(b))); })
        .append(linear(b, 4, 1.0f))
        .onComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);
    advance(0.5f);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 0);
    advance(1.0f);  // 1.5: a finished, the pause just over
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_THAT(log, ElementsAre("pause over, b=0"));
    advance(0.5f);
    EXPECT_FLOAT_EQ(b, 2);
    advance(1.0f);
    EXPECT_FLOAT_EQ(b, 4);
    EXPECT_THAT(log, ElementsAre("pause over, b=0", "done"));
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, JoinInsertAndPrependPlaceSteps) {
    float c = 0, d = 0;
    auto seq = Sequence::create();
    seq.append(linear(a, 1, 1.0f))
        .join(linear(b, 1, 0.5f))          // starts with a
        .insert(2.0f, linear(c, 1, 0.5f))  // at 2 s, leaving a gap
        .prepend(linear(d, 1, 1.0f))       // everything else moves back by 1 s
        .prependCallback([&] { log.push_back("first"); })
        .insertCallback(2.5f, [&] { log.push_back("at 2.5"); });
    EXPECT_FLOAT_EQ(seq.duration(), 3.5f);
    advance(0.5f);
    EXPECT_THAT(log, ElementsAre("first"));
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    advance(1.0f);  // 1.5
    EXPECT_FLOAT_EQ(d, 1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    advance(1.5f);  // 3.0
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 0);  // a step waits untouched until it is reached
    EXPECT_THAT(log, ElementsAre("first", "at 2.5"));
    advance(0.5f);
    EXPECT_FLOAT_EQ(c, 1);
}

TEST_F(SequenceTest, StepsReadTheirStartWhenReachedAndCountTheirDelayAndLoops) {
    auto seq = Sequence::create();
    seq.append(linear(a, 10, 1.0f))
        .append(linear(a, 5, 0.5f).setRelative())                  // from 10, wherever a is then
        .append(linear(b, 1, 0.25f).setDelay(0.25f).setLoops(2));  // 0.25 + 2 x 0.25
    EXPECT_FLOAT_EQ(seq.duration(), 2.25f);
    advance(1.25f);
    EXPECT_FLOAT_EQ(a, 12.5f);
    advance(0.5f);  // 1.75: b's delay is over, its first loop not begun
    EXPECT_FLOAT_EQ(a, 15);
    EXPECT_FLOAT_EQ(b, 0);
    advance(0.375f);  // 2.125: halfway through the second loop
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, LoopsRestartFromTheStartOrPlayBackwards) {
    int calls = 0;
    auto restart = Sequence::create();
    restart.append(linear(a, 10, 1.0f)).appendCallback([&] { ++calls; }).setLoops(-1, LoopType::Restart);
    advance(2.5f);
    EXPECT_FLOAT_EQ(a, 5);  // third loop, from the start value again
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(restart.completedLoops(), 2);

    int marks = 0;
    auto yoyo = Sequence::create();
    yoyo.append(linear(b, 1, 1.0f)).insertCallback(0.5f, [&] { ++marks; }).setLoops(3, LoopType::Yoyo);
    advance(1.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);  // on its way back
    EXPECT_EQ(marks, 2);       // the middle passed going out and coming back
    advance(2.0f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(marks, 3);
    EXPECT_FALSE(yoyo.isActive());
}

TEST_F(SequenceTest, ZeroTimeStepsAndRelativeTurnsKeepAddingOverRestarts) {
    // A step in zero time, then a wait: a stepwise turn that loops for ever.
    Node* icon = Node::create("icon");
    auto seq = Sequence::create();
    seq.append(Tween::rotateBy(icon, {0, 0, -45}, 0).setEase(Ease::Linear)).appendInterval(0.5f).setLoops(-1);
    TweenManager::update(0.125f);
    EXPECT_FLOAT_EQ(icon->localEulerAngles().z, -45);
    advance(1.0f);
    EXPECT_FLOAT_EQ(icon->localEulerAngles().z, -135);  // turned at 0, 0.5 and 1.0
}

TEST_F(SequenceTest, ClosingCallbackBuildsTheNextCycle) {
    int cycles = 0;
    Sequence current;
    std::function<void()> cycle = [&] {
        current = Sequence::create();
        current.append(linear(a, 1, 0.5f).setRelative()).appendCallback([&] {
            ++cycles;
            cycle();
        });
    };
    cycle();
    advance(2.0f, 0.25f);
    // The next cycle, made during an update, starts moving with the following one: no time lost
    // when the cycle ends on a frame boundary.
    EXPECT_EQ(cycles, 4);
    EXPECT_FLOAT_EQ(a, 4);
    EXPECT_EQ(TweenManager::activeCount(), 1u);

    // A programme with no steps at all: one empty cycle per update, never a tight loop.
    TweenManager::reset();
    cycles = 0;
    std::function<void()> empty = [&] {
        Sequence::create().appendCallback([&] {
            ++cycles;
            empty();
        });
    };
    empty();
    for (int i = 0; i < 5; ++i) TweenManager::update(1.0f / 60);
    EXPECT_EQ(cycles, 5);
}

TEST_F(SequenceTest, KillWithAndWithoutCompleting) {
    auto build = [&] {
        a = b = 0;
        log.clear();
        auto seq = Sequence::create();
        seq.append(linear(a, 10, 1.0f))
            .appendCallback([&] { log.push_back("inner"); })
            .append(linear(b, 10, 1.0f))
            .onComplete([&] { log.push_back("complete"); });
        advance(0.5f);
        return seq;
    };
    Sequence s = build();
    s.kill();
    advance(2.0f);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_TRUE(log.empty());

    s = build();
    s.kill(true);
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 10);
    EXPECT_THAT(log, ElementsAre("complete"));  // inner callbacks are not run on the way
    EXPECT_FALSE(s.isActive());

    // A kill from one of its own callbacks stops the rest of the timeline.
    a = b = 0;
    auto self = Sequence::create();
    self.append(linear(a, 1, 0.5f)).appendCallback([&] { self.kill(); }).append(linear(b, 1, 0.5f));
    advance(2.0f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(SequenceTest, TakesItsFirstStepsTargetForKillByTarget) {
    Node* board = Node::create("board");
    auto seq = Sequence::create();
    seq.append(Tween::rotateBy(board, {0, 0, 90}, 1.0f)).appendCallback([] {});
    Tween hop = Tween::jumpLocal(board, {0, 0, 0}, 10, 1, 1.0f);
    auto unrelated = Sequence::create();
    unrelated.append(linear(a, 1, 1.0f));
    TweenManager::update(0.25f);
    EXPECT_EQ(Tween::kill(board), 2);
    EXPECT_FALSE(seq.isActive());
    EXPECT_FALSE(hop.isActive());
    EXPECT_TRUE(unrelated.isActive());
}

TEST_F(SequenceTest, TimeScaleHoldsForThatSequenceOnly) {
    int cycles = 0;
    Sequence current;
    std::function<void()> cycle = [&] {
        current = Sequence::create();
        current.append(linear(a, 1, 1.0f).setRelative()).appendCallback([&] {
            ++cycles;
            cycle();
        });
    };
    cycle();
    advance(0.5f);
    current.setTimeScale(0.5f);  // a slow-down taken halfway through the cycle
    advance(1.0f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(cycles, 1);
    advance(0.5f);
    EXPECT_FLOAT_EQ(a, 1.5f);  // the next cycle runs at full speed
    EXPECT_EQ(current.timeScale(), 1.0f);
}

TEST_F(SequenceTest, NestedSequencesAndRejectedSteps) {
    auto inner = Sequence::create();
    inner.append(linear(a, 1, 0.5f)).append(linear(a, 0, 0.5f));
    auto outer = Sequence::create();
    outer.append(inner).append(linear(b, 1, 1.0f));
    EXPECT_FLOAT_EQ(outer.duration(), 2.0f);

    Tween running = linear(b, 5, 1.0f);
    TweenManager::update(0.25f);
    outer.append(running);  // already playing: refused
    auto late = Sequence::create();
    late.append(running).append(inner);  // a running tween, a step of another sequence: refused
    EXPECT_FLOAT_EQ(late.duration(), 0);
    running.kill();

    advance(0.5f);  // 0.75 in
    EXPECT_FLOAT_EQ(a, 0.5f);
    advance(1.25f);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(outer.isActive());
    EXPECT_FALSE(inner.isActive());
}

}  // namespace
