// Instantiating a window-sized template: 100 nodes (a root, 9 panels of 10 items, each item with a
// label, every tenth a button bound to the root), about 120 components and 40 bound parts. The
// file is read once and cached, so this measures building, binding, awake and onEnable; the
// copies are destroyed again between iterations so the scene does not grow.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ClassInfo.h"
#include "engine/ComponentFactory.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Template.h"

namespace {

using engine::ClassInfo;
using engine::Node;

// Plain data whose three described keys match what writeTemplate gives each item, so building a
// copy sets all of them 90 times. A key renamed here has to be renamed there too.
struct BenchLabel : engine::Cloneable<BenchLabel> {
    std::string text;
    float size = 0;
    engine::Color color;
    static void describe(ClassInfo<BenchLabel>& c) {
        c.property("text", &BenchLabel::text);
        c.property("size", &BenchLabel::size);
        c.property("color", &BenchLabel::color);
    }
};

// Carried by item 0 of each panel, nine in all. Each onClick entry in the template pairs a handler
// name with an argument.
struct BenchButton : engine::Cloneable<BenchButton> {
    std::vector<engine::HandlerBinding> onClick;
    static void describe(ClassInfo<BenchButton>& c) { c.field("onClick", &BenchButton::onClick); }
};

// Sits on the template's root and ties the tree together: its two lists are written in the file as
// node paths and held here as pointers, 45 labels and 9 panels.
struct BenchWindow : engine::Cloneable<BenchWindow> {
    std::vector<BenchLabel*> labels;
    std::vector<Node*> panels;
    int opened = 0;
    void onEnable() override { ++opened; }
    // Empty on purpose: the buttons name it as their handler, so it has to exist and be described,
    // but no click is sent during the run.
    void openTab(const std::string&) {}
    static void describe(ClassInfo<BenchWindow>& c) {
        c.field("labels", &BenchWindow::labels);
        c.field("panels", &BenchWindow::panels);
        c.handler("openTab", &BenchWindow::openTab);
    }
};

// Writes the template under the temp folder and returns that folder, which the caller uses as its
// assets folder and removes at the end.
std::string writeTemplate() {
    nlohmann::json root = {{"name", "BenchWindow"}, {"position", {0, 0}}};
    nlohmann::json labels = nlohmann::json::array(), panels = nlohmann::json::array(),
                   children = nlohmann::json::array();
    for (int p = 0; p < 9; ++p) {
        const std::string pn = "Panel" + std::to_string(p);
        panels.push_back(pn);
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) {
            const std::string in = "Item" + std::to_string(i);
            nlohmann::json comps = {
                {{"type", "BenchLabel"}, {"text", in}, {"size", 28}, {"color", "#ffcc00"}}};
            if (i == 0)
                comps.push_back(
                    {{"type", "BenchButton"}, {"onClick", {{{"handler", "openTab"}, {"arg", pn}}}}});
            items.push_back({{"name", in}, {"position", {i * 60, 0}}, {"components", comps}});
            // Item names repeat in every panel, so the path needs the panel in front: Panel3 adds
            // Panel3/Item0, Item2, Item4, Item6 and Item8.
            if (i % 2 == 0) labels.push_back(pn + "/" + in);
        }
        children.push_back({{"name", pn}, {"position", {0, p * 100}}, {"children", items}});
    }
    root["components"] = {{{"type", "BenchWindow"}, {"labels", labels}, {"panels", panels}}};
    root["children"] = children;

    const std::string dir = (std::filesystem::temp_directory_path() / "zw-template-bench").string();
    std::filesystem::create_directories(dir + "/UI");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before anyone reads it.
    std::ofstream(dir + "/UI/BenchWindow.json") << root.dump(2);
    return dir;
}

void BM_InstantiateWindowTemplate(benchmark::State& state) {
    // The template names its components by these strings, so they are registered before the first
    // instantiate.
    engine::ComponentFactory::registerType<BenchLabel>("BenchLabel");
    engine::ComponentFactory::registerType<BenchButton>("BenchButton");
    engine::ComponentFactory::registerType<BenchWindow>("BenchWindow");
    const std::string previousAssets = engine::paths::assetsDir();
    const std::string dir = writeTemplate();
    engine::paths::setAssetsDir(dir);
    engine::Scene::reset();
    Node* parent = Node::create("UIRoot");
    Node* first = engine::Templates::instantiate("UI/BenchWindow", parent);  // reads and caches the file
    // Panel8/Item9 is the last node written, so finding it shows that the tree was built to its
    // end.
    if (!first || parent->find("BenchWindow/Panel8/Item9") == nullptr) {
        state.SkipWithError("the bench template did not build");
        return;
    }
    first->destroy();
    engine::Scene::active().flushDestroyed();

    for (auto _ : state) {
        Node* w = engine::Templates::instantiate("UI/BenchWindow", parent);
        benchmark::DoNotOptimize(w);
        // Tearing the copy down is kept out of the measured time.
        state.PauseTiming();
        w->destroy();
        engine::Scene::active().flushDestroyed();
        state.ResumeTiming();
    }
    // Set by hand as 1 root + 9 panels + 90 items; it must follow the loop bounds in
    // writeTemplate.
    state.counters["nodes"] = 100;
    engine::Scene::reset();
    engine::Templates::clearCache();
    engine::paths::setAssetsDir(previousAssets);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateWindowTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
