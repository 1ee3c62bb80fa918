/*
 * Keeps one shared, growing list of timestamped events and exports it as JSON in insertion order.
 */
#include "SampleEvents.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"

namespace game {

std::vector<SampleEvents::Entry> SampleEvents::entries;

void SampleEvents::Add(const std::string& what) {
    entries.push_back({what, engine::Clock::now()});
}

nlohmann::json SampleEvents::ToJson() {
    // Created as an array so that no events gives [] instead of null.
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : entries) list.push_back({{"what", e.what}, {"time", e.time}});
    return list;
}

}  // namespace game
