/*
 * Static forwarders that turn player-data changes into event-bus dispatches, and platform requests
 * into calls on two process-wide hooks that do nothing while empty.
 */
#include "data/DataEvents.h"

#include "core/GameEvent.h"

namespace game {
namespace {
DataEvents::AnalyticsHook g_analytics;
DataEvents::QueryHook g_query;
}  // namespace

void DataEvents::announceCoinChanged() {
    GameEvent::Dispatch(GameEvent::EventKey::CoinEvent);
}

void DataEvents::announceCashChanged() {
    GameEvent::Dispatch(GameEvent::EventKey::CashEvent);
}

void DataEvents::logAnalyticsEvent(const std::string& eventName) {
    if (g_analytics) g_analytics(eventName);
}

void DataEvents::askNativeQuery() {
    if (g_query) g_query();
}

DataEvents::AnalyticsHook DataEvents::setAnalyticsHook(AnalyticsHook hook) {
    // The old hook is moved out before the new one takes its place, so a test can put it back when
    // it finishes.
    AnalyticsHook old = std::move(g_analytics);
    g_analytics = std::move(hook);
    return old;
}

DataEvents::QueryHook DataEvents::setQueryHook(QueryHook hook) {
    QueryHook old = std::move(g_query);
    g_query = std::move(hook);
    return old;
}

}  // namespace game
