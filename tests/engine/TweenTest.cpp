// Tweens on nodes and through getters and setters: easing over time, loops, time scales,
// from-tweens, relative turns, kills and targets that go away.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "SceneTestKit.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::RotateMode;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using engine::Vec2;
using engine::Vec3;

// Counts heap allocations while a test asks for it, to show that running tweens allocate
// nothing. Replacing the global operator new affects this whole test program, so it does
// nothing but count and forward to malloc.
namespace {
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Kept out of line: inlined, the compiler would pair malloc/free with new/delete and warn.
// The whole family is replaced (plain, array, nothrow), so that every allocation of this
// program comes from malloc and goes back to free: a partial set would mix the sanitizers'
// own operator new with this free.
namespace {
void* countedAlloc(std::size_t size) noexcept {
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class TweenTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        TweenManager::reset();
        node = Node::create("n");
    }
    // Steps the whole frame loop, so tweens get their time from the Tweens stage.
    static void run(float seconds, float dt = 1.0f / 64) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) frame(dt);
    }
    Node* node = nullptr;
};

TEST_F(TweenTest, MoveFollowsTheDefaultCurveAndCompletesOnce) {
    int completions = 0;
    Tween t = Tween::moveLocalY(node, -300, 1.0f).onComplete([&] { ++completions; });
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isPlaying());
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->localPosition().y, -300 * 0.4375f);  // out-quad at a quarter
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->localPosition().y, -300 * 0.75f);
    frame(0.75f);  // overshooting the end lands exactly on it
    EXPECT_FLOAT_EQ(node->localPosition().y, -300);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(static_cast<bool>(t));
    frame(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::activeCount(), 0u);
}

TEST_F(TweenTest, TweensOnSeparateAxesRunTogether) {
    node->setLocalPosition(Vec3{10, 20, 5});
    Tween::moveLocalY(node, 700, 0.4f).setEase(Ease::Linear);
    Tween::moveLocalX(node, -150, 0.3f).setEase(Ease::Linear);
    Tween::rotate(node, {0, 0, 70}, 0.1f);
    Tween::scaleX(node, 2, 0.2f);
    run(0.5f);
    EXPECT_EQ(node->localPosition(), (Vec3{-150, 700, 5}));
    EXPECT_FLOAT_EQ(node->localEulerAngles().z, 70);
    EXPECT_EQ(node->localScale(), (Vec3{2, 1, 1}));
}

TEST_F(TweenTest, WorldMovesAndUniformScaleOnAChild) {
    Node* parent = Node::create("parent");
    parent->setLocalPosition(Vec3{100, 0, 0});
    Node* child = Node::create("child", parent);
    // The parent's tween runs first in each frame, so the child's world target holds.
    Tween::scale(parent, 0.5f, 0.5f);
    Tween::move(child, {0, 50, 0}, 0.5f);
    run(0.6f);
    EXPECT_NEAR(child->worldPosition().x, 0, 1e-3f);
    EXPECT_NEAR(child->worldPosition().y, 50, 1e-3f);
    EXPECT_EQ(parent->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, FromTweenAppliesItsStartAtOnceAlsoWithADelay) {
    node->setLocalScale(Vec3{1, 1, 1});
    int starts = 0;
    Tween::scale(node, 1, 0.5f).from(Vec3{0, 0, 0}).setDelay(1.0f).onStart([&] { ++starts; });
    EXPECT_EQ(node->localScale(), (Vec3{0, 0, 0}));  // before any frame
    run(0.9f);
    EXPECT_EQ(node->localScale(), (Vec3{0, 0, 0}));  // waits in its start state
    EXPECT_EQ(starts, 0);
    run(0.6f);
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(starts, 1);

    // from() without a value swaps the ends: the target comes from the given value.
    node->setLocalPosition(Vec3{5, 0, 0});
    Tween::moveLocalX(node, 40, 0.25f).from();
    EXPECT_FLOAT_EQ(node->localPosition().x, 40);
    run(0.3f);
    EXPECT_FLOAT_EQ(node->localPosition().x, 5);

    // Relative from: an offset from where the node stands.
    node->setLocalPosition(Vec3{0, 100, 0});
    Tween::moveLocalY(node, 0, 0.25f).setRelative().from(-30.0f);
    EXPECT_FLOAT_EQ(node->localPosition().y, 70);
    run(0.3f);
    EXPECT_FLOAT_EQ(node->localPosition().y, 100);
}

TEST_F(TweenTest, RelativeMovesReadTheirStartWhenTheyStart) {
    node->setLocalPosition(Vec3{0, 10, 0});
    Tween::moveLocalY(node, 5, 0.25f).setRelative().setDelay(0.25f);
    node->setLocalPosition(Vec3{0, 20, 0});  // moved before the tween starts
    run(0.6f);
    EXPECT_FLOAT_EQ(node->localPosition().y, 25);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    struct Case {
        int loops;
        LoopType type;
        float run;
        float expected;  // linear 0 -> 10 over 1 s
        bool active;
        int steps;
    } const cases[] = {
        {3, LoopType::Restart, 2.5f, 5, true, 2},      {3, LoopType::Restart, 3.5f, 10, false, 3},
        {2, LoopType::Yoyo, 1.25f, 7.5f, true, 1},     {2, LoopType::Yoyo, 2.5f, 0, false, 2},
        {-1, LoopType::Restart, 7.25f, 2.5f, true, 7}, {-1, LoopType::Yoyo, 7.25f, 7.5f, true, 7},
    };
    for (const Case& c : cases) {
        TweenManager::reset();
        float v = 0;
        int steps = 0;
        Tween t = Tween::to([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                      .setEase(Ease::Linear)
                      .setLoops(c.loops, c.type)
                      .onStepComplete([&] { ++steps; });
        for (float s = 0; s < c.run; s += 0.25f) TweenManager::update(0.25f);
        EXPECT_NEAR(v, c.expected, 1e-4f) << c.loops << " loops, run " << c.run;
        EXPECT_EQ(t.isActive(), c.active) << c.loops << " loops, run " << c.run;
        EXPECT_EQ(steps, c.steps) << c.loops << " loops, run " << c.run;
    }
}

TEST_F(TweenTest, TimeScalesPerTweenAndGlobal) {
    float slow = 0, fast = 0;
    Tween s = Tween::to([&] { return slow; }, [&](float x) { slow = x; }, 1.0f, 1.0f).setEase(Ease::Linear);
    Tween::to([&] { return fast; }, [&](float x) { fast = x; }, 1.0f, 1.0f).setEase(Ease::Linear);
    s.setTimeScale(0.5f);
    EXPECT_EQ(s.timeScale(), 0.5f);
    run(0.5f);
    EXPECT_NEAR(slow, 0.25f, 1e-5f);
    EXPECT_NEAR(fast, 0.5f, 1e-5f);
    s.setTimeScale(1);  // changing it while it runs takes effect from the next frame
    run(0.25f);
    EXPECT_NEAR(slow, 0.5f, 1e-5f);
    engine::FrameLoop::setTimeScale(0.5f);  // game time itself slowed down
    run(0.5f);
    EXPECT_NEAR(slow, 0.75f, 1e-5f);
    EXPECT_NEAR(fast, 1.0f, 1e-5f);
    engine::FrameLoop::setTimeScale(0);  // paused game: nothing moves
    run(1.0f);
    EXPECT_NEAR(slow, 0.75f, 1e-5f);
}

TEST_F(TweenTest, PauseAndPlay) {
    float v = 0;
    Tween t = Tween::value(0, 1, 1.0f, [&](float x) { v = x; }).setEase(Ease::Linear);
    run(0.25f);
    t.pause();
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    run(1.0f);
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    t.play();
    run(0.25f);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_NEAR(t.elapsed(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    Node* other = Node::create("other");
    int completions = 0;
    auto start = [&] {
        node->setLocalPosition(Vec3{0, 0, 0});
        Tween::moveLocalX(node, 100, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
        Tween::scale(node, 3, 1.0f).setDelay(5);  // still waiting for its delay
        Tween::moveLocalX(other, 100, 1.0f).setEase(Ease::Linear);
        run(0.5f);
    };

    start();
    EXPECT_TRUE(Tween::isTweening(node));
    EXPECT_EQ(Tween::kill(node), 2);
    EXPECT_FALSE(Tween::isTweening(node));
    run(1.0f);
    EXPECT_FLOAT_EQ(node->localPosition().x, 50);  // stopped where it was
    EXPECT_EQ(node->localScale().x, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(other->localPosition().x, 100);  // another node's tween ran on

    start();
    EXPECT_EQ(Tween::kill(node, true), 2);
    EXPECT_FLOAT_EQ(node->localPosition().x, 100);  // jumped to the end at once
    EXPECT_EQ(node->localScale().x, 3);             // also the one still in its delay
    EXPECT_EQ(completions, 1);
    run(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::kill(nullptr), 0);
}

TEST_F(TweenTest, KillOneTweenAndCompleteOne) {
    float a = 0, b = 0;
    int done = 0;
    Tween ta = Tween::value(0, 1, 1.0f, [&](float x) { a = x; });
    Tween tb = Tween::value(0, 1, 1.0f, [&](float x) { b = x; }).setLoops(3).onComplete([&] { ++done; });
    run(0.25f);
    ta.kill();
    EXPECT_FALSE(ta.isActive());
    ta.kill();  // a second kill of a stale handle does nothing
    tb.complete();
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(done, 1);
    const float stopped = a;
    run(0.5f);
    EXPECT_EQ(a, stopped);
    // Setters on a stale handle are ignored rather than reaching a reused record.
    Tween fresh = Tween::value(0, 1, 1.0f, [&](float x) { a = x; });
    ta.setTimeScale(0).pause();
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_EQ(fresh.timeScale(), 1.0f);
}

TEST_F(TweenTest, TweenOfADestroyedNodeStopsSilently) {
    int calls = 0;
    Tween t = Tween::moveLocalY(node, 100, 1.0f).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
    Node* child = Node::create("child", node);
    Tween c = Tween::rotate(child, {0, 0, 90}, 1.0f);
    auto seq = Sequence::create();
    seq.append(Tween::scale(node, 2, 1.0f)).appendCallback([&] { ++calls; });
    run(0.25f);
    const int before = calls;
    node->destroy();  // takes the child with it
    run(2.0f);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(c.isActive());
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(TweenManager::activeCount(), 0u);
}

TEST_F(TweenTest, RotationModes) {
    struct Case {
        RotateMode mode;
        float from, to;
        float halfway, end;
    } const cases[] = {
        {RotateMode::Fast, 0, 350, -5, -10},     // the short way, backwards
        {RotateMode::Fast, 10, 200, -75, -160},  // 190 degrees ahead is 170 back
        {RotateMode::FastBeyond360, 0, 720, 360, 720},
        {RotateMode::LocalAxisAdd, 30, 720, 390, 750},  // an amount, added
    };
    for (const Case& c : cases) {
        TweenManager::reset();
        node->setLocalEulerAngles(Vec3{0, 0, c.from});
        Tween::rotate(node, {0, 0, c.to}, 1.0f, c.mode).setEase(Ease::Linear);
        TweenManager::update(0.5f);
        EXPECT_NEAR(node->localEulerAngles().z, c.halfway, 1e-3f) << c.from << " -> " << c.to;
        TweenManager::update(0.5f);
        EXPECT_NEAR(node->localEulerAngles().z, c.end, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST_F(TweenTest, RelativeTurnsAddIncrementsAndKeepOtherChanges) {
    node->setLocalEulerAngles(Vec3{0, 0, 10});
    Tween::rotateBy(node, {0, 0, 360}, 1.0f).setEase(Ease::InOutQuad);
    TweenManager::update(0.5f);
    EXPECT_NEAR(node->localEulerAngles().z, 190, 1e-3f);
    node->setLocalEulerAngles(Vec3{0, 0, 0});  // someone else snaps the angle meanwhile
    TweenManager::update(0.5f);
    EXPECT_NEAR(node->localEulerAngles().z, 180, 1e-3f);  // the rest of the turn, added on top

    // rotate(...).setRelative() is a relative turn too: full turns count.
    Tween::rotate(node, {0, 0, 720}, 1.0f, RotateMode::Fast).setRelative();
    Tween::rotateBy(node, {0, 0, -90}, 1.0f);  // two turns on one node add up
    TweenManager::update(1.0f);
    EXPECT_NEAR(node->localEulerAngles().z, 180 + 720 - 90, 1e-3f);

    // A relative turn from-tween starts offset and turns back to where the node was.
    node->setLocalEulerAngles(Vec3{0, 0, 45});
    Tween::rotateBy(node, {0, 0, 90}, 1.0f).from();
    EXPECT_NEAR(node->localEulerAngles().z, 135, 1e-3f);
    TweenManager::update(1.0f);
    EXPECT_NEAR(node->localEulerAngles().z, 45, 1e-3f);
}

TEST_F(TweenTest, JumpRisesOnArcsAndLandsOnTheEnd) {
    node->setLocalPosition(Vec3{0, 0, 0});
    Tween::jumpLocal(node, {100, 0, 0}, 10, 1, 1.0f).setEase(Ease::Linear);
    TweenManager::update(0.5f);
    EXPECT_NEAR(node->localPosition().x, 50, 1e-4f);
    EXPECT_NEAR(node->localPosition().y, 10, 1e-4f);  // the top of the arc
    TweenManager::update(0.5f);
    EXPECT_EQ(node->localPosition(), (Vec3{100, 0, 0}));

    Tween::jumpLocal(node, {100, 0, 0}, 20, 2, 1.0f).setEase(Ease::Linear);
    TweenManager::update(0.25f);
    EXPECT_NEAR(node->localPosition().y, 20, 1e-4f);
    TweenManager::update(0.25f);
    EXPECT_NEAR(node->localPosition().y, 0, 1e-4f);  // touches down between the hops

    Node* parent = Node::create("parent");
    parent->setLocalPosition(Vec3{0, 100, 0});
    Node* child = Node::create("child", parent);
    Tween::jump(child, {30, 100, 0}, 10, 1, 0.5f);
    run(0.6f);
    EXPECT_NEAR(child->worldPosition().x, 30, 1e-3f);
    EXPECT_NEAR(child->localPosition().y, 0, 1e-3f);
}

// The board's programme: steps [200, 2, in-out-sine] and [80, 0.7, in-out-sine], each cycle a
// fresh sequence made by the previous one's closing call, while knife hits make the board hop.
TEST_F(TweenTest, RelativeProgrammeReaches1120DegreesAfterFourCyclesWhileTheBoardHops) {
    int cycles = 0;
    float angleAfterFour = 0;
    Sequence current;
    std::function<void()> cycle = [&] {
        current = Sequence::create();
        current
            .append(Tween::rotateBy(node, {0, 0, 200}, 2.0f, RotateMode::LocalAxisAdd)
                        .setEase(engine::easeFromNumber(4)))
            .append(Tween::rotateBy(node, {0, 0, 80}, 0.7f, RotateMode::LocalAxisAdd)
                        .setEase(engine::easeFromNumber(4)))
            .appendCallback([&] {
                if (++cycles == 4) angleAfterFour = node->localEulerAngles().z;
                cycle();
            });
    };
    cycle();
    for (int f = 0; f < 60 * 12; ++f) {
        if (f % 20 == 0) Tween::jumpLocal(node, {0, 0, 0}, 10, 1, 0.05f);
        frame(1.0f / 60);
    }
    EXPECT_GE(cycles, 4);
    EXPECT_NEAR(angleAfterFour, 1120, 0.05f);
    EXPECT_NEAR(node->localPosition().y, 0, 1e-4f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    float a = 0, b = 0, c = 0;
    bool acted = false;
    Tween tb;
    Tween ta = Tween::value(0, 1, 0.5f, [&](float x) { a = x; }).onUpdate([&] {
        if (!acted) {
            acted = true;
            tb.kill();                                           // another tween
            Tween::value(0, 1, 0.25f, [&](float x) { c = x; });  // a new one
        }
    });
    tb = Tween::value(0, 1, 0.5f, [&](float x) { b = x; });
    Tween self = Tween::value(0, 1, 1.0f, [](float) {});
    self.onUpdate([&] { self.kill(true); });  // completes itself from its own callback
    TweenManager::update(0.125f);
    EXPECT_FALSE(tb.isActive());
    EXPECT_FALSE(self.isActive());
    EXPECT_EQ(c, 0.0f);  // made during the update: starts moving with the next one
    const float bStopped = b;
    for (int i = 0; i < 8; ++i) TweenManager::update(0.125f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, bStopped);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(TweenManager::activeCount(), 0u);
    EXPECT_FALSE(ta.isActive());
}

TEST_F(TweenTest, GetterSetterTweensForColourAlphaSizeAndFill) {
    Color colour{1, 0, 0, 1};
    Vec2 size{10, 10};
    float fill = 0;
    engine::Component* image = node->addComponent<zwtest::Recorder>();
    Tween::color(
        image, [&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 1, 1}, 1.0f)
        .setEase(Ease::Linear);
    Tween::size(
        image, [&] { return size; }, [&](Vec2 s) { size = s; }, Vec2{0, 50}, 1.0f);
    Tween::fill(
        image, [&] { return fill; }, [&](float f) { fill = f; }, 1.0f, 1.0f)
        .setEase(Ease::OutBack);
    TweenManager::update(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-5f);
    EXPECT_LE(fill, 1.0f);  // out-back overshoots here; the fill stays whole
    TweenManager::update(0.5f);
    EXPECT_EQ(colour, (Color{0, 0, 1, 1}));
    EXPECT_EQ(size, (Vec2{0, 50}));
    EXPECT_EQ(fill, 1.0f);

    // Alpha changes only alpha, also while the colour is changed by others.
    Tween::alpha(
        image, [&] { return colour; }, [&](Color c) { colour = c; }, 0.0f, 1.0f)
        .setEase(Ease::Linear);
    TweenManager::update(0.5f);
    colour.g = 1;
    TweenManager::update(0.25f);
    EXPECT_EQ(colour, (Color{0, 1, 1, 0.25f}));
    // A fade from an alpha applies it at once (it waits in that state during its delay).
    Tween::alpha(
        image, [&] { return colour; }, [&](Color c) { colour = c; }, 1.0f, 0.5f)
        .from(0.0f)
        .setDelay(1);
    EXPECT_EQ(colour.a, 0.0f);

    EXPECT_EQ(Tween::kill(image), 2);
}

TEST_F(TweenTest, CustomEaseAndNumberedEase) {
    float v = 0;
    Tween::value(0, 8, 1.0f, [&](float x) { v = x; }).setEase([](float t) { return t * t * t; });
    TweenManager::update(0.5f);
    EXPECT_NEAR(v, 1.0f, 1e-5f);
    TweenManager::reset();
    Tween::value(0, 1, 1.0f, [&](float x) { v = x; }).setEase(engine::easeFromNumber(28));  // in-out-back
    TweenManager::update(0.25f);
    EXPECT_NEAR(v, -0.0996818437f, 1e-5f);
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 20; ++i) nodes.push_back(Node::create("spinner"));
    for (int i = 0; i < 20; ++i) {
        Tween::moveLocal(nodes[i], {100, 50, 0}, 5.0f).setLoops(-1, LoopType::Yoyo);
        Tween::rotateBy(nodes[i], {0, 0, 360}, 2.0f).setLoops(-1);
    }
    auto seq = Sequence::create();
    seq.append(Tween::scale(node, 2, 0.5f)).appendInterval(0.25f).appendCallback([] {}).setLoops(-1);
    frame();  // first frame starts them (reads start values)
    g_allocations = 0;
    g_countAllocations = true;
    for (int i = 0; i < 120; ++i) TweenManager::update(1.0f / 60);
    g_countAllocations = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
