// GameEvent: the named event bus. Listeners register a callback under an event name and a key
// of their own (windows use their template name), and take it out by that key when they close.
// A dispatch calls the listeners the event had when it began, in key order; listeners take no
// arguments and read the new state themselves.
// Main thread only. A listener that throws ends the dispatch and the failure goes to the caller.
#pragma once
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Callback.h"

namespace game {

class GameEvent {
public:
    using Callback = game::Callback;

    // The game's event names.
    struct EventKey {
        static constexpr const char* CoinEvent = "CoinEvent";  // after every change of the coin balance
        static constexpr const char* CashEvent = "CashEvent";  // after every change of the cash balance
    };

    // Stores `method` under `key`, replacing what that key held. Always true.
    static bool Register(std::string_view eventname, std::string_view key, Callback method);
    // False (and nothing changes) when the event has no listener under `key`.
    static bool Unregister(std::string_view eventname, std::string_view key);
    // `args` is accepted for callers that pass details and ignored by every listener.
    static void Dispatch(std::string_view eventname, const std::vector<std::any>& args = {});

    static bool HasListener(std::string_view eventname, std::string_view key);

private:
    using Listeners = std::map<std::string, Callback, std::less<>>;
    static std::map<std::string, Listeners, std::less<>> _events;
};

}  // namespace game
