// The shared multicast callback types: order, removal by identity or token, and changes made
// to a callback while it is being invoked.
#include <gtest/gtest.h>

#include <string>

#include "ui/UITools.h"

using game::UITools;
using Callback = UITools::Callback;

TEST(Callback, NullEmptyAndNoOpAreDistinguished) {
    Callback none;
    Callback fromNull = nullptr;
    Callback fromEmptyFunction = std::function<void()>{};
    for (const Callback* cb : {&none, &fromNull, &fromEmptyFunction}) {
        EXPECT_TRUE(*cb == nullptr);
        EXPECT_FALSE(static_cast<bool>(*cb));
        (*cb)();  // invoking a null callback does nothing
    }
    // The shared no-op is a real handler: it is not null, and calling it has no effect.
    EXPECT_FALSE(UITools::NullCallback == nullptr);
    EXPECT_EQ(UITools::NullCallback.size(), 1u);
    UITools::NullCallback();
}

TEST(Callback, HandlersRunInOrderAndComeOutByIdentityOrToken) {
    std::string log;
    Callback a = [&] { log += 'a'; };
    Callback b = [&] { log += 'b'; };
    Callback chain;
    chain += a;
    chain += b;
    chain += a;
    const auto token = chain.add([&] { log += 'c'; });
    chain();
    EXPECT_EQ(log, "abac");

    log.clear();
    chain -= a;  // the latest copy of a goes
    chain();
    EXPECT_EQ(log, "abc");

    log.clear();
    EXPECT_TRUE(chain.remove(token));
    EXPECT_FALSE(chain.remove(token));
    chain -= [&] { log += 'b'; };  // a fresh lambda is another handler: nothing goes
    chain();
    EXPECT_EQ(log, "ab");

    chain -= a;
    chain -= b;
    EXPECT_TRUE(chain == nullptr);
}

TEST(Callback, CopiesShareHandlersButChangeIndependently) {
    int calls = 0;
    Callback original = [&] { ++calls; };
    Callback copy = original;
    EXPECT_TRUE(copy == original);
    copy += [&] { calls += 10; };
    EXPECT_FALSE(copy == original);
    original();
    EXPECT_EQ(calls, 1);
    copy();
    EXPECT_EQ(calls, 12);
}

TEST(Callback, AHandlerMayChangeTheCallbackItIsCalledThrough) {
    // A window clearing its own close handler from inside it: the call in progress completes.
    std::string log;
    Callback onClose;
    onClose += [&] {
        log += '1';
        onClose = nullptr;
    };
    onClose += [&] { log += '2'; };
    onClose();
    EXPECT_EQ(log, "12");
    EXPECT_TRUE(onClose == nullptr);

    // Adding during a call takes effect from the next call.
    log.clear();
    Callback grow;
    grow += [&] {
        log += 'g';
        grow += [&] { log += '+'; };
    };
    grow();
    EXPECT_EQ(log, "g");
    grow();
    EXPECT_EQ(log, "gg+");
}

TEST(Callback, BoolCallbackPassesItsArgument) {
    std::string log;
    UITools::BoolCallback press = [&](bool down) { log += down ? 'D' : 'U'; };
    press += [&](bool down) { log += down ? 'd' : 'u'; };
    press(true);
    press.Invoke(false);
    EXPECT_EQ(log, "DdUu");
}
