// UI toolkit figures: laying out a window of 60 nodes, alone and together with instantiating
// it from its (parsed) template; and a pointer hit test over that window.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace {

// A window like the game's lists: a backdrop, a panel with a title and a close button, and
// eleven rows of a background, an icon, a label and a button with its caption (60 nodes).
std::string windowJson() {
    using nlohmann::json;
    // Builds one node's rect entry. A braced pair of numbers such as {0, 1} becomes a JSON array,
    // while the outer list of pairs that start with a string becomes an object.
    auto rect = [](json aMin, json aMax, json size, json pos) {
        return json{{"anchorMin", aMin}, {"anchorMax", aMax}, {"sizeDelta", size}, {"anchoredPosition", pos}};
    };
    json rows = json::array();
    for (int i = 0; i < 11; ++i) {
        // One row is five nodes: the row itself, Icon, Label, Go and the Caption under Go. Eleven
        // rows make 55; Window, Panel, Title, Close and X bring the total to 60. The vertical
        // position steps by 100 against a row size of 90, from -120 for row 0 to -1120 for row 10,
        // within the panel's 1200.
        rows.push_back({{"name", "Row" + std::to_string(i)},
                        {"rect", rect({0, 1}, {1, 1}, {-40, 90}, {0, -120 - 100 * i})},
                        {"components", {{{"type", "Image"}, {"sprite", "ui/row"}}}},
                        {"children",
                         {{{"name", "Icon"},
                           {"rect", rect({0, 0.5}, {0, 0.5}, {70, 70}, {50, 0})},
                           {"components", {{{"type", "Image"}, {"sprite", "ui/icon"}}}}},
                          {{"name", "Label"},
                           {"rect", rect({0, 0}, {1, 1}, {-260, 0}, {0, 0})},
                           {"components", {{{"type", "Text"}, {"text", "Player " + std::to_string(i)}}}}},
                          {{"name", "Go"},
                           {"rect", rect({1, 0.5}, {1, 0.5}, {120, 70}, {-70, 0})},
                           {"components", {{{"type", "Image"}}, {{"type", "Button"}}}},
                           {"children",
                            {{{"name", "Caption"},
                              {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})},
                              {"components", {{{"type", "Text"}, {"text", "Go"}}}}}}}}}}});
    }
    json panel{{"name", "Panel"},
               {"rect", rect({0.5, 0.5}, {0.5, 0.5}, {640, 1200}, {0, 0})},
               {"components", {{{"type", "Image"}, {"sprite", "ui/panel"}}}},
               {"children", rows}};
    // Title and Close are appended after the rows, so they come last among the panel's children.
    panel["children"].push_back({{"name", "Title"},
                                 {"rect", rect({0, 1}, {1, 1}, {0, 80}, {0, -40})},
                                 {"components", {{{"type", "Text"}, {"text", "Ranking"}}}}});
    panel["children"].push_back({{"name", "Close"},
                                 {"rect", rect({1, 1}, {1, 1}, {80, 80}, {-50, -50})},
                                 {"components", {{{"type", "Image"}}, {{"type", "Button"}}}},
                                 {"children",
                                  {{{"name", "X"},
                                    {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})},
                                    {"components", {{{"type", "Text"}, {"text", "X"}}}}}}}});
    // The braces around panel make a one-element array, since children is a list even when there
    // is a single child.
    json root{{"name", "Window"},
              {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})},
              {"components", {{{"type", "Image"}, {"color", "#00000080"}}}},
              {"children", {panel}}};
    return root.dump();
}

// Shared set-up, run outside the timed loops. Resetting the scene first drops whatever the
// previous benchmark left there, as there is no destructor to do it. The screen size is set each
// time because the relayout benchmark can end at a height of 1440.
struct Fixture {
    Fixture() {
        engine::ui::registerTypes();
        engine::Scene::reset();
        engine::Screen::setPixelSize(720, 1280);
        canvas = engine::Node::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::ui::RectTransform>();
        // Parsed once and held here, so the benchmarks build from the ready template and the JSON
        // text is never part of a measurement.
        tmpl = engine::Templates::parse("UI/BenchWindow", windowJson());
    }
    // Not owned: the node belongs to the scene and is valid until the next reset.
    engine::Node* canvas;
    std::shared_ptr<const engine::Template> tmpl;
};

// Each pass builds a window under the canvas, lays it out and then removes it untimed, so every
// pass starts from a canvas without children.
void BM_UiInstantiateAndLayoutWindow(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        engine::Node* w = engine::Templates::instantiate(*f.tmpl, f.canvas);
        engine::ui::RectTransform::layoutTree(w);
        benchmark::DoNotOptimize(w);
        // Read while the window is still alive; the 1 taken off is the canvas, leaving 60.
        state.counters["nodes"] = double(engine::Scene::active().nodeCount() - 1);
        state.PauseTiming();
        w->destroy();
        engine::Scene::active().flushDestroyed();
        state.ResumeTiming();
    }
    state.SetLabel("60 nodes");
}
BENCHMARK(BM_UiInstantiateAndLayoutWindow)->Unit(benchmark::kMicrosecond);

// A fresh layout of the whole tree, as after a screen resize.
void BM_UiRelayoutWindow(benchmark::State& state) {
    Fixture f;
    engine::Node* w = engine::Templates::instantiate(*f.tmpl, f.canvas);
    bool tall = false;
    for (auto _ : state) {
        // The first pass uses 1440, the next 1280, and so on, so each layout works with a height
        // different from the one before. With a constant size the passes would not stand for a
        // resize.
        tall = !tall;
        engine::Screen::setPixelSize(720, tall ? 1440 : 1280);
        engine::ui::RectTransform::layoutTree(w);
    }
    state.SetLabel("60 nodes");
}
BENCHMARK(BM_UiRelayoutWindow)->Unit(benchmark::kMicrosecond);

// The window is built once and stays under the canvas for the whole run; only the query is timed.
// The point lies within the 720 x 1280 screen set by the fixture, and DoNotOptimize keeps the
// otherwise unused result from being dropped.
void BM_UiHitTest(benchmark::State& state) {
    Fixture f;
    engine::Templates::instantiate(*f.tmpl, f.canvas);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ui::EventSystem::hitTest({600, 700}));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
