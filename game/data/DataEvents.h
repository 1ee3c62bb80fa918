// Everything the player-data layer tells the rest of the game, in one place:
//   - coin and cash balance changes, as the named events "CoinEvent" and "CashEvent";
//   - the analytics event "def_ori" (the cash decision was recorded for the first time);
//   - the request for the phone-side companion's query answer ("getQuery").
// Balance events go to the game's event bus (GameEvent). The two platform requests go through
// replaceable hooks, because the companion's door (platform/SDKUtilsWrap) sits in a folder above
// this one: SDKUtilsWrap::ConnectGameHooks() installs both when the SDK manager wakes at
// start-up. Until then, or without it (tools, tests that install their own), they do nothing.
// Main thread only.
#pragma once
#include <functional>
#include <string>

namespace game {

class DataEvents {
public:
    using AnalyticsHook = std::function<void(const std::string& eventName)>;
    using QueryHook = std::function<void()>;

    static void announceCoinChanged();
    static void announceCashChanged();
    static void logAnalyticsEvent(const std::string& eventName);
    static void askNativeQuery();

    // Returns the previous hook.
    static AnalyticsHook setAnalyticsHook(AnalyticsHook hook);
    static QueryHook setQueryHook(QueryHook hook);
};

}  // namespace game
