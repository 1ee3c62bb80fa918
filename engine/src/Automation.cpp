/*
 * Keeps one shared state of callbacks, a tap point and a counter, through which other code offers
 * its abilities to whoever drives the program. Callbacks are registered first and called on
 * request; a click, window or screenshot request with none registered answers "not available".
 */
#include "engine/Automation.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::automation {
namespace {
struct State {
    std::vector<std::pair<std::string, Section>> sections;
    std::optional<Vec2> tap;
    ClickResolver clickResolver;
    WindowOpener windowOpener;
    Screenshotter screenshotter;
    int outsidePending = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

// Keys stay unique: a known key gets its function replaced in place and keeps its position.
void setDumpSection(const std::string& key, Section section) {
    for (auto& [k, fn] : state().sections)
        if (k == key) {
            fn = std::move(section);
            return;
        }
    state().sections.emplace_back(key, std::move(section));
}

void removeDumpSection(const std::string& key) {
    auto& s = state().sections;
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it->first == key) {
            // erase() invalidates the iterator, so the loop has to end here.
            s.erase(it);
            return;
        }
}

void fillDump(nlohmann::json& out) {
    // Sections run while the list is being walked, so a section must not add or remove sections. A
    // key already in out is overwritten.
    for (auto& [key, fn] : state().sections)
        if (fn) out[key] = fn();
}

void setTapPoint(Vec2 designPoint) { state().tap = designPoint; }
std::optional<Vec2> tapPoint() { return state().tap; }

void setClickResolver(ClickResolver resolver) { state().clickResolver = std::move(resolver); }

ClickTarget resolveClick(const std::string& window, const std::string& handler) {
    if (!state().clickResolver) return {std::nullopt, "not available"};
    return state().clickResolver(window, handler);
}

void setWindowOpener(WindowOpener opener) { state().windowOpener = std::move(opener); }

std::string openWindow(const std::string& window, const std::string& value) {
    if (!state().windowOpener) return "not available";
    return state().windowOpener(window, value);
}

void setScreenshotter(Screenshotter fn) { state().screenshotter = std::move(fn); }

std::string screenshot(const std::string& file) {
    if (!state().screenshotter) return "not available";
    return state().screenshotter(file);
}

void beginOutsideInput() { ++state().outsidePending; }
// Calls nest: after two begins and one end, input is still pending. The floor at zero lets an end
// that arrives after reset() pass without making the count negative.
void endOutsideInput() {
    if (state().outsidePending > 0) --state().outsidePending;
}
bool outsideInputPending() { return state().outsidePending > 0; }

void reset() { state() = State{}; }

}  // namespace engine::automation
