/*
 * Splits each frame's time among the frame loop's stages and sums it up as JSON. frameBegins sets
 * the first mark, the hooks from install move it on after each stage, and frameEnds folds the
 * result into running sums, worsts and a list of slow frames. All of it lives in one shared state,
 * which report reads and can clear.
 */
#include "FrameCost.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/FrameLoop.h"
#include <nlohmann/json.hpp>

namespace app::web_frame_cost {
namespace {

constexpr size_t kStages = static_cast<size_t>(engine::Stage::Count);
// In the order of engine::Stage, since its values index this array; a missing name would leave a
// null pointer used as a JSON key.
constexpr std::array<const char*, kStages> kStageNames = {"input",        "physics",     "update", "tweens",
                                                          "delayedCalls", "destruction", "render"};

struct State {
    double begin = 0, lastMark = 0;
    std::array<double, kStages> current{};
    std::array<double, kStages> sum{}, worst{};
    std::array<double, kStages> worstFrame{};
    // Below any real total, so the first frame after a reset becomes the worst one.
    double worstTotal = -1;
    std::vector<float> totals;  // a 30 s run keeps under 8 KB
    nlohmann::json slow = nlohmann::json::array();
};

// Frames over this are listed one by one, with when they began (the page's clock).
constexpr double kSlowMs = 4.0;
// Once full, later slow frames go unlisted but still count in over4 and over8.
constexpr size_t kSlowKept = 300;

State& state() {
    static State s;
    return s;
}

}  // namespace

void install() {
    for (size_t i = 0; i < kStages; ++i)
        engine::FrameLoop::addAfter(static_cast<engine::Stage>(i), [i](const engine::FrameTime&) {
            State& s = state();
            const double now = emscripten_get_now();
            // Time since the previous mark, so work between two stages falls to the later one.
            s.current[i] = now - s.lastMark;
            s.lastMark = now;
        });
}

void frameBegins() {
    State& s = state();
    s.begin = s.lastMark = emscripten_get_now();
    // A stage that does not run this frame then reads 0, not its last cost.
    s.current.fill(0);
}

void frameEnds() {
    State& s = state();
    const double total = emscripten_get_now() - s.begin;
    s.totals.push_back(static_cast<float>(total));
    for (size_t i = 0; i < kStages; ++i) {
        s.sum[i] += s.current[i];
        s.worst[i] = std::max(s.worst[i], s.current[i]);
    }
    if (total > kSlowMs && s.slow.size() < kSlowKept) {
        nlohmann::json frame = {{"at", s.begin}, {"ms", total}};
        for (size_t i = 0; i < kStages; ++i)
            if (s.current[i] >= 0.5) frame[kStageNames[i]] = s.current[i];
        s.slow.push_back(std::move(frame));
    }
    if (total > s.worstTotal) {
        s.worstTotal = total;
        s.worstFrame = s.current;
    }
}

std::string report(bool reset) {
    State& s = state();
    nlohmann::json out;
    const size_t n = s.totals.size();
    out["frames"] = n;
    if (n > 0) {
        std::vector<float> sorted = s.totals;
        std::sort(sorted.begin(), sorted.end());
        double all = 0;
        for (float t : sorted) all += t;
        // Picks a measured frame without interpolating: of 4 frames the median is index 2, the
        // upper middle one. The cap keeps the index inside the list.
        const auto rank = [&](double share) { return sorted[std::min(n - 1, static_cast<size_t>(share * n))]; };
        out["cpuMs"] = {{"mean", all / n}, {"median", rank(0.5)}, {"p99", rank(0.99)}, {"worst", sorted.back()}};
        out["over4"] = sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 4.0f);
        out["over8"] = sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 8.0f);
        for (size_t i = 0; i < kStages; ++i) {
            out["stagesMs"][kStageNames[i]] = {{"mean", s.sum[i] / n}, {"worst", s.worst[i]}};
            out["worstFrame"][kStageNames[i]] = s.worstFrame[i];
        }
    }
    out["slowFrames"] = s.slow;
    if (reset) s = State{};
    return out.dump();
}

}  // namespace app::web_frame_cost
