// A change of language with 200 localized labels open (a busy screen and its dialogs), and one
// text lookup, which labels and dialogs do whenever they are built. The change includes storing
// the two language preferences, each a synced write of the store file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/GameLocalizationWrap.h"
#include "content/LocalizationTable.h"
#include "content/LocalizedLabel.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

namespace {

using game::GameLocalizationWrap;

void loadEnglishTwice() {
    // The language choice is stored: keep it out of the player's own data folder.
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "zw-bench-lang";
        std::filesystem::create_directories(d);
        return d.string();
    }();
    engine::paths::setDataDir(dir);
    GameLocalizationWrap::ResetForTests();
    game::LocalizationTable::ResetForTests();
    auto text = engine::Resources::text("lang/en");
    GameLocalizationWrap::LoadLanguage("en", text.get());
    GameLocalizationWrap::LoadLanguage("en2", text.get());
}

void BM_LanguageChange200Labels(benchmark::State& state) {
    engine::Scene::reset();
    loadEnglishTwice();
    GameLocalizationWrap::SelectLanguage("en");
    engine::Node* root = engine::Node::create("Windows");
    const char* keys[] = {"OK", "Cancel", "Settings", "Sound", "Vibration", "NoAdsToShow", "Missing"};
    for (int w = 0; w < 10; ++w) {
        engine::Node* window = engine::Node::create("Window", root);
        for (int i = 0; i < 20; ++i) {
            engine::Node* n = engine::Node::create("Label", window);
            n->addComponent<engine::ui::Text>();
            n->addComponent<game::LocalizedLabel>(keys[(w * 20 + i) % 7]);
        }
    }
    game::LocalizationTable::SetWindowRoot(root);
    bool second = false;
    for (auto _ : state) {
        // SelectLanguage parses the table as it hands it over, as the game does at start-up.
        GameLocalizationWrap::SelectLanguage(second ? "en2" : "en");
        second = !second;
    }
    engine::Scene::reset();
}
BENCHMARK(BM_LanguageChange200Labels);

void BM_LocalizedGet(benchmark::State& state) {
    loadEnglishTwice();
    GameLocalizationWrap::SelectLanguage("en");
    const std::string key = "LocalNotificationMsg";
    for (auto _ : state) benchmark::DoNotOptimize(GameLocalizationWrap::Get(key));
}
BENCHMARK(BM_LocalizedGet);

}  // namespace
