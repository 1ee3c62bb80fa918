// The scheduler against a virtual wall clock: ids, pass order, repeats, clock jumps, and what
// callbacks may do to the tables while a pass runs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/InvokeFunc.h"
#include "engine/Clock.h"

using game::InvokeFunc;

namespace {

class InvokeFuncTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::useVirtual(kStart); }

    static void pass() { InvokeFunc::HandleInvokeFuncs(); }
    static void step(double seconds) {
        engine::Clock::advance(seconds);
        pass();
    }
    static double now() { return engine::Clock::now(); }

    static constexpr double kStart = 1'700'000'000.0;
};

TEST_F(InvokeFuncTest, IdsAreTheSmallestFreeAndReturnOnlyAfterTheRemovingPass) {
    int calls = 0;
    EXPECT_EQ(InvokeFunc::AddInvokeFunc(0.5f, [&] { ++calls; }), 0);
    EXPECT_EQ(InvokeFunc::AddInvokeFunc(60.0f, nullptr), 1);

    pass();     // both join
    step(0.5);  // item 0 makes its one call and asks to leave
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(InvokeFunc::IsLive(0));
    EXPECT_EQ(InvokeFunc::AddInvokeFunc(1.0f, nullptr), 2);  // 0 is still in the table

    pass();  // 0 leaves, 2 joins
    EXPECT_EQ(InvokeFunc::AddInvokeFunc(1.0f, nullptr), 0);
    EXPECT_EQ(InvokeFunc::AddInvokeFunc(1.0f, nullptr), 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(InvokeFuncTest, NewItemsWaitForTheNextPassEvenWhenAddedDuringOne) {
    std::vector<char> order;
    InvokeFunc::AddInvokeFunc(0.0f, [&] {
        order.push_back('a');
        InvokeFunc::AddInvokeFunc(0.0f, [&] { order.push_back('b'); });
    });
    EXPECT_TRUE(order.empty());

    pass();  // 'a' joins and is due at once
    EXPECT_EQ(order, std::vector<char>({'a'}));
    pass();  // 'b' joined at the start of this pass
    EXPECT_EQ(order, std::vector<char>({'a', 'b'}));
    pass();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(InvokeFuncTest, RepeatCountDecidesHowManyCalls) {
    struct Case {
        int repeatCount;
        int expectedCalls;  // over 50 due passes
        bool stillLive;
    };
    const Case cases[] = {{1, 1, false}, {3, 3, false}, {-2, 1, false}, {0, 50, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeatCount);
        int calls = 0;
        const int id = InvokeFunc::AddInvokeFuncRepeat(
            0.25f, [&] { ++calls; }, c.repeatCount);
        pass();
        for (int i = 0; i < 50; ++i) step(0.25);
        pass();  // lets a finished item leave
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(InvokeFunc::IsLive(id), c.stillLive);
        InvokeFunc::RemoveInvokeFunc(id);
        pass();
    }
}

TEST_F(InvokeFuncTest, EmptyCallbackStillCountsItsCalls) {
    const int id = InvokeFunc::AddInvokeFunc(0.25f, InvokeFunc::Callback{}, 2);
    pass();
    step(0.25);
    EXPECT_TRUE(InvokeFunc::IsLive(id));
    step(0.25);
    EXPECT_FALSE(InvokeFunc::IsLive(id));
}

TEST_F(InvokeFuncTest, TenthCallOfATenthSecondRepeatComesAboutASecondLater) {
    std::vector<double> callTimes;
    const double added = now();
    const int id = InvokeFunc::AddInvokeFunc(
        0.1f, [&] { callTimes.push_back(now()); }, 10);
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < 120; ++i) step(frame);

    ASSERT_EQ(callTimes.size(), 10u);
    // Each call waits for the first frame at or after 0.1 s from the previous one: late, never early.
    // (Clock values near 1.7e9 s carry about 2e-7 s of rounding, hence the tolerance.)
    for (std::size_t i = 0; i < callTimes.size(); ++i) {
        const double previous = i == 0 ? added : callTimes[i - 1];
        EXPECT_GE(callTimes[i] - previous, 0.1 - 1e-6);
        EXPECT_LT(callTimes[i] - previous, 0.1 + frame + 1e-6);
    }
    EXPECT_GE(callTimes.back() - added, 1.0 - 1e-6);
    EXPECT_LT(callTimes.back() - added, 1.0 + 10 * frame);
    EXPECT_FALSE(InvokeFunc::IsLive(id));
    EXPECT_EQ(InvokeFunc::AddInvokeFunc(1.0f, nullptr), id);  // gone from the table
}

TEST_F(InvokeFuncTest, LatenessIsNotMadeUpAndAnItemFiresAtMostOncePerPass) {
    std::vector<double> callTimes;
    InvokeFunc::AddInvokeFunc(
        1.0f, [&] { callTimes.push_back(now()); }, 0);
    pass();
    step(3.5);  // three and a half delays late: one call
    ASSERT_EQ(callTimes.size(), 1u);
    pass();  // no time has passed since that call
    EXPECT_EQ(callTimes.size(), 1u);
    step(0.75);
    EXPECT_EQ(callTimes.size(), 1u);
    step(0.25);  // one delay after the late call
    ASSERT_EQ(callTimes.size(), 2u);
    EXPECT_DOUBLE_EQ(callTimes[1] - callTimes[0], 1.0);
}

TEST_F(InvokeFuncTest, LaterItemsAreAskedWithTheTimeAfterEarlierCalls) {
    // A slow call (here: one that moves the clock on) makes later items due in the same pass.
    int late = 0;
    InvokeFunc::AddInvokeFunc(0.0f, [] { engine::Clock::advance(1.0); });
    InvokeFunc::AddInvokeFunc(0.5f, [&] { ++late; });
    pass();
    EXPECT_EQ(late, 1);
}

TEST_F(InvokeFuncTest, DeviceClockJumps) {
    struct Case {
        const char* name;
        double shift;
        double thenWait;
        int callsEach;
    };
    const Case cases[] = {
        {"forward: all due at the next pass, once each", +3600.0, 0.0, 1},
        {"back: the original delays pass without a call", -3600.0, 10.0, 0},
        {"back: due again once the hour is made up", -3600.0, 3610.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls[3] = {0, 0, 0};
        const float delays[3] = {1.0f, 5.0f, 10.0f};
        int ids[3];
        for (int i = 0; i < 3; ++i)
            ids[i] = InvokeFunc::AddInvokeFunc(
                delays[i], [&calls, i] { ++calls[i]; }, 0);
        pass();
        engine::Clock::shift(c.shift);
        step(c.thenWait);
        pass();  // a second pass at the same moment adds no calls
        for (int n : calls) EXPECT_EQ(n, c.callsEach);
        for (int id : ids) InvokeFunc::RemoveInvokeFunc(id);
        pass();
        engine::Clock::shift(-engine::Clock::shiftSeconds());
    }
}

TEST_F(InvokeFuncTest, RemovalDuringAPassTakesEffectFromTheNextPass) {
    std::vector<char> order;
    int idB = -1;
    // Ids 0 and 1 keep this order in the pass; A removes B, which is due in the same pass.
    InvokeFunc::AddInvokeFunc(
        0.25f,
        [&] {
            order.push_back('A');
            InvokeFunc::RemoveInvokeFunc(idB);
        },
        0);
    idB = InvokeFunc::AddInvokeFunc(
        0.25f, [&] { order.push_back('B'); }, 0);
    ASSERT_EQ(idB, 1);
    pass();
    step(0.25);
    EXPECT_EQ(order, std::vector<char>({'A', 'B'}));
    step(0.25);
    EXPECT_EQ(order, std::vector<char>({'A', 'B', 'A'}));
}

TEST_F(InvokeFuncTest, RemovingAnActiveItemStopsItAndUnknownIdsAreIgnored) {
    int calls = 0;
    const int id = InvokeFunc::AddInvokeFunc(
        0.25f, [&] { ++calls; }, 0);
    pass();
    step(0.25);
    InvokeFunc::RemoveInvokeFunc(id);
    InvokeFunc::RemoveInvokeFunc(id);  // twice is harmless
    InvokeFunc::RemoveInvokeFunc(42);  // never existed
    InvokeFunc::RemoveInvokeFunc(-1);
    step(0.25);
    step(0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(InvokeFunc::LiveCount(), 0);
}

// A removal asked for before the item has joined cancels it: the caller has moved on (closed its
// window, restarted its timer) and must not get the call it cancelled.
TEST_F(InvokeFuncTest, RemovingAnItemThatHasNotJoinedYetCancelsIt) {
    int calls = 0;
    const int first = InvokeFunc::AddInvokeFunc(0.0f, [&] { ++calls; });
    InvokeFunc::RemoveInvokeFunc(first);
    // The restart pattern: the new timer may get the same id back, and only it runs.
    const int second = InvokeFunc::AddInvokeFunc(0.0f, [&] { calls += 10; });
    EXPECT_EQ(second, first);
    pass();
    step(1.0);
    EXPECT_EQ(calls, 10);

    // Cancelled from inside a pass, before the next one.
    int late = 0;
    InvokeFunc::AddInvokeFunc(0.0f, [&] {
        const int id = InvokeFunc::AddInvokeFunc(0.0f, [&] { ++late; });
        InvokeFunc::RemoveInvokeFunc(id);
    });
    pass();
    step(1.0);
    step(1.0);
    EXPECT_EQ(late, 0);
}

// An id goes back into use only once nothing can call its item any more: a caller's stored id
// never names someone else's pending call.
TEST_F(InvokeFuncTest, AnIdIsNotHandedOutAgainWhileItsItemCanStillBeCalled) {
    std::vector<char> order;
    int idB = -1, idC = -1;
    InvokeFunc::AddInvokeFunc(0.25f, [&] {  // id 0
        order.push_back('A');
        // B's removal waits for the next pass, so B is still called in this one: C must not
        // take its id, nor the id of A, which has just made its last call.
        InvokeFunc::RemoveInvokeFunc(idB);
        idC = InvokeFunc::AddInvokeFunc(0.0f, [&] { order.push_back('C'); });
    });
    idB = InvokeFunc::AddInvokeFunc(0.25f, [&] { order.push_back('B'); });
    pass();
    step(0.25);
    EXPECT_EQ(order, std::vector<char>({'A', 'B'}));
    EXPECT_EQ(idC, 2);
    pass();
    EXPECT_EQ(order, std::vector<char>({'A', 'B', 'C'}));

    // A removal asked for an id that is free by then (a caller that kept a finished item's id)
    // does not cancel the new item that is given that id before the next pass.
    InvokeFunc::RemoveInvokeFunc(0);
    const int idD = InvokeFunc::AddInvokeFunc(0.0f, [&] { order.push_back('D'); });
    EXPECT_EQ(idD, 0);
    pass();
    pass();
    EXPECT_EQ(order, std::vector<char>({'A', 'B', 'C', 'D'}));
}

TEST_F(InvokeFuncTest, AThrowingCallbackEndsThePassAndIsDueAgain) {
    std::vector<char> order;
    bool failOnce = true;
    InvokeFunc::AddInvokeFunc(0.25f, [&] { order.push_back('a'); });  // id 0: finishes, leaves
    InvokeFunc::AddInvokeFunc(0.25f, [&] {                            // id 1: fails once
        order.push_back('f');
        if (failOnce) {
            failOnce = false;
            throw std::runtime_error("broken callback");
        }
    });
    InvokeFunc::AddInvokeFunc(0.25f, [&] { order.push_back('c'); });  // id 2: not reached
    pass();
    engine::Clock::advance(0.25);
    EXPECT_THROW(pass(), std::runtime_error);
    EXPECT_EQ(order, std::vector<char>({'a', 'f'}));

    pass();  // same moment: the failed item was not counted, so it is still due
    EXPECT_EQ(order, std::vector<char>({'a', 'f', 'f', 'c'}));
    pass();
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(InvokeFunc::LiveCount(), 0);
}

TEST(InvokeFuncDeathTest, APassFromInsideACallbackIsRefused) {
    engine::Clock::useVirtual(0.0);
    EXPECT_DEATH(
        {
            InvokeFunc::AddInvokeFunc(0.0f, [] { InvokeFunc::HandleInvokeFuncs(); });
            InvokeFunc::HandleInvokeFuncs();
        },
        "only the frame loop");
}

}  // namespace
