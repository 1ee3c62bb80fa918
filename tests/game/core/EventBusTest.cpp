// The event bus, the data cache and the back-key stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/BackKeyManager.h"
#include "core/DataCache.h"
#include "core/GameEvent.h"
#include "ui/UITools.h"

using game::BackKeyManager;
using game::DataCache;
using game::GameEvent;

namespace {
// Exercises three static services: listeners kept by event and key, values of any type kept by
// name, and a stack of back-key handlers. The bus and the stack are also changed from inside a
// running callback, which must neither skip a listener nor break the call in progress. Several
// tests leave entries behind while others expect to begin with none, so each test needs this
// static state fresh.
constexpr const char* kCoin = GameEvent::EventKey::CoinEvent;
}

TEST(GameEvent, RegisterReplacesByKeyAndDispatchCallsEachListenerOnce) {
    EXPECT_STREQ(GameEvent::EventKey::CoinEvent, "CoinEvent");
    EXPECT_STREQ(GameEvent::EventKey::CashEvent, "CashEvent");

    std::string log;
    EXPECT_TRUE(GameEvent::Register(kCoin, "MainMenuWindow", [&] { log += 'x'; }));
    // Replacing an existing key also returns true, so the result doesn't tell a new listener from
    // a replaced one.
    EXPECT_TRUE(GameEvent::Register(kCoin, "MainMenuWindow", [&] { log += 'm'; }));
    EXPECT_TRUE(GameEvent::Register(kCoin, "GameMainWindow", [&] { log += 'g'; }));
    EXPECT_TRUE(GameEvent::Register(kCoin, "Silent", nullptr));  // skipped, not a failure
    GameEvent::Register(GameEvent::EventKey::CashEvent, "MainMenuWindow", [&] { log += '$'; });

    // GameMainWindow sorts before MainMenuWindow, so g comes first although it was registered
    // last. The listeners take no parameters, so the arguments given here don't reach them.
    GameEvent::Dispatch(kCoin, {std::string("ignored"), 5});
    EXPECT_EQ(log, "gm");  // key order; only the second callback of MainMenuWindow

    log.clear();
    GameEvent::Dispatch(GameEvent::EventKey::CashEvent);
    EXPECT_EQ(log, "$");
}

TEST(GameEvent, UnregisterReportsWhetherThereWasAListener) {
    int calls = 0;
    EXPECT_FALSE(GameEvent::Unregister(kCoin, "MainMenuWindow"));  // unknown event
    GameEvent::Register(kCoin, "MainMenuWindow", [&] { ++calls; });
    EXPECT_FALSE(GameEvent::Unregister(kCoin, "ChooseSetsWindow"));  // unknown key
    // The key is registered under kCoin only; removal looks within one event and must leave the
    // other event's listener in place, as the next check shows.
    EXPECT_FALSE(GameEvent::Unregister(GameEvent::EventKey::CashEvent, "MainMenuWindow"));
    EXPECT_TRUE(GameEvent::HasListener(kCoin, "MainMenuWindow"));
    EXPECT_TRUE(GameEvent::Unregister(kCoin, "MainMenuWindow"));
    EXPECT_FALSE(GameEvent::Unregister(kCoin, "MainMenuWindow"));

    GameEvent::Dispatch(kCoin);  // nobody left: nothing happens
    GameEvent::Dispatch("NeverRegistered");
    EXPECT_EQ(calls, 0);
}

TEST(GameEvent, ListenersChangingTheBusMidDispatchDoNotDisturbIt) {
    // A listener whose redraw closes windows (which unregister) or opens them (which register).
    std::string log;
    // The first dispatch works through A and B as they stood at its start, so B runs although A
    // has just removed it, and C waits. The second finds only C, which adds the last letter. A
    // goes on using its captures after unregistering itself, so the dispatch has to keep the
    // callable alive until it returns.
    GameEvent::Register(kCoin, "A", [&] {
        log += 'a';
        GameEvent::Unregister(kCoin, "A");
        GameEvent::Unregister(kCoin, "B");
        GameEvent::Register(kCoin, "C", [&] { log += 'c'; });
    });
    GameEvent::Register(kCoin, "B", [&] { log += 'b'; });
    GameEvent::Dispatch(kCoin);
    EXPECT_EQ(log, "ab");  // the listeners of the moment the dispatch began
    GameEvent::Dispatch(kCoin);
    EXPECT_EQ(log, "abc");
}

TEST(DataCache, StoresAnyTypeAndAnswersDefaultsForMissingKeys) {
    EXPECT_FALSE(DataCache::Has("EnterGame"));
    EXPECT_FALSE(DataCache::Get<bool>("EnterGame", false));
    // Without a default, Get answers a pointer to the stored std::any, and null means that the
    // name is absent.
    EXPECT_EQ(DataCache::Get("temp_knife"), nullptr);
    EXPECT_EQ(DataCache::Get<double>("LastFullPageTime", 0.0), 0.0);

    DataCache::Set("EnterGame", true);
    DataCache::Set("temp_knife", 7);
    DataCache::Set("LastFullPageTime", 1'700'000'123.5);
    DataCache::Set("label", "text");  // a literal is kept as a string
    EXPECT_TRUE(DataCache::Get<bool>("EnterGame", false));
    ASSERT_NE(DataCache::Get("temp_knife"), nullptr);
    EXPECT_EQ(std::any_cast<int>(*DataCache::Get("temp_knife")), 7);
    EXPECT_EQ(DataCache::Get<double>("LastFullPageTime", 0.0), 1'700'000'123.5);
    EXPECT_EQ(DataCache::Get<std::string>("label", ""), "text");

    DataCache::Set("temp_knife", 3);  // replaces
    EXPECT_EQ(DataCache::Get<int>("temp_knife", -1), 3);
    DataCache::Remove("temp_knife");
    DataCache::Remove("temp_knife");  // absent: nothing
    EXPECT_FALSE(DataCache::Has("temp_knife"));
    EXPECT_EQ(DataCache::Get<int>("temp_knife", -1), -1);
}

TEST(DataCache, StoredNullComesBackAsNullForPointerTypes) {
    auto panel = std::make_shared<int>(4);
    DataCache::Set("panel", panel);
    EXPECT_EQ(DataCache::Get<std::shared_ptr<int>>("panel", nullptr), panel);
    DataCache::Set("panel", nullptr);
    EXPECT_TRUE(DataCache::Has("panel"));
    // The default is the non-null panel, so a null result can only come from the stored entry.
    EXPECT_EQ(DataCache::Get<std::shared_ptr<int>>("panel", panel), nullptr);
}

TEST(DataCacheDeathTest, ReadingAnotherTypeThanStoredIsACallerBug) {
    // The literal's type decides what is stored: 0 is an int, and reading it as double ends the
    // process instead of converting or falling back to 0.0. The message has to name the entry.
    DataCache::Set("LastFullPageTime", 0);  // an int where a double is read
    EXPECT_DEATH(DataCache::Get<double>("LastFullPageTime", 0.0), "LastFullPageTime");
}

TEST(BackKeyManager, TopHandlerIsCalledUntilItsOwnerPopsIt) {
    BackKeyManager::unregisterBackEvent();  // empty: nothing
    BackKeyManager::callEvent();
    EXPECT_EQ(BackKeyManager::depth(), 0u);

    std::string log;
    // The no-op still takes a place on the stack, which is why the depth is 1, not 0, after the
    // dialog's handler is popped.
    BackKeyManager::registerBackEvent(game::UITools::NullCallback);  // the main menu
    BackKeyManager::callEvent();                                     // the no-op: nothing happens
    BackKeyManager::registerBackEvent([&] { log += 'd'; });          // a dialog
    BackKeyManager::callEvent();
    BackKeyManager::callEvent();  // pressed twice before the dialog closed
    EXPECT_EQ(log, "dd");

    BackKeyManager::unregisterBackEvent();
    BackKeyManager::callEvent();
    EXPECT_EQ(log, "dd");
    EXPECT_EQ(BackKeyManager::depth(), 1u);
}

TEST(BackKeyManager, AHandlerThatClosesItsWindowPopsItselfSafely) {
    std::string log;
    BackKeyManager::registerBackEvent([&] { log += 'u'; });
    // The handler pops its own entry and then still writes to log through its capture, so
    // callEvent must keep the callable alive during the call. The first press gives d, and the
    // second reaches the handler beneath and gives u.
    BackKeyManager::registerBackEvent([&] {
        BackKeyManager::unregisterBackEvent();  // the dialog closes from its own handler
        log += 'd';
    });
    BackKeyManager::callEvent();
    BackKeyManager::callEvent();
    EXPECT_EQ(log, "du");
    EXPECT_EQ(BackKeyManager::depth(), 1u);
}
