#include "core/GameEvent.h"

namespace game {

std::map<std::string, GameEvent::Listeners, std::less<>> GameEvent::_events;

bool GameEvent::Register(std::string_view eventname, std::string_view key, Callback method) {
    auto event = _events.find(eventname);
    if (event == _events.end()) event = _events.emplace(std::string(eventname), Listeners{}).first;
    event->second.insert_or_assign(std::string(key), std::move(method));
    return true;
}

bool GameEvent::Unregister(std::string_view eventname, std::string_view key) {
    auto event = _events.find(eventname);
    if (event == _events.end()) return false;
    auto listener = event->second.find(key);
    if (listener == event->second.end()) return false;
    event->second.erase(listener);
    return true;
}

void GameEvent::Dispatch(std::string_view eventname, const std::vector<std::any>& /*args*/) {
    auto event = _events.find(eventname);
    if (event == _events.end()) return;
    // Call a snapshot: a listener that closes its window (and so unregisters) mid-dispatch must
    // not pull the map out from under this loop. Callback copies are cheap (shared lists).
    std::vector<Callback> listeners;
    listeners.reserve(event->second.size());
    for (const auto& [key, callback] : event->second)
        if (callback) listeners.push_back(callback);
    for (const Callback& callback : listeners) callback();
}

bool GameEvent::HasListener(std::string_view eventname, std::string_view key) {
    auto event = _events.find(eventname);
    return event != _events.end() && event->second.find(key) != event->second.end();
}

}  // namespace game
