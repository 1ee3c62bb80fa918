#include "content/AssetCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/Paths.h"
#include "engine/Template.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Folders the game loads from by name; each must hold at least one file.
constexpr const char* kFolders[] = {"UI",   "ads",   "audio/bgm", "audio/fx", "board", "fonts",
                                    "game", "knife", "lang",      "scenes",   "ui",    "usericon"};
// Files without which the first frames fail: the fonts, the scene, the first windows, the
// texts and the house ad.
constexpr const char* kFiles[] = {
    "fonts/DejaVuSans.ttf",   "fonts/DejaVuSans-Bold.ttf", "scenes/Game.json",       "UI/LoadingWindow.json",
    "UI/MainMenuWindow.json", "UI/GameMainWindow.json",    "UI/GameFailWindow.json", "lang/en.txt",
    "ads/HouseAd.json",       "ads/views/Banner.json",     "ads/views/Interstitial.json",
    "ads/views/RewardedVideo.json"};
// The folders whose every .json file is a template.
constexpr const char* kTemplateFolders[] = {"UI", "scenes", "ads/views"};

bool holdsAFile(const fs::path& dir) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) return true;
    return false;
}
}  // namespace

std::vector<std::string> AssetCheck::Missing(const std::string& assetsDir) {
    std::error_code ec;
    const fs::path root(assetsDir);
    if (assetsDir.empty() || !fs::is_directory(root, ec)) return {"./"};
    std::vector<std::string> missing;
    for (const char* folder : kFolders)
        if (!fs::is_directory(root / folder, ec) || !holdsAFile(root / folder))
            missing.push_back(std::string(folder) + "/");
    for (const char* file : kFiles)
        if (!fs::is_regular_file(root / file, ec) || fs::file_size(root / file, ec) == 0)
            missing.push_back(file);
    return missing;
}

AssetCheck::TemplateReport AssetCheck::TemplateProblems() {
    TemplateReport report;
    const fs::path root(engine::paths::assetsDir());
    std::vector<std::string> paths;
    std::error_code ec;
    for (const char* folder : kTemplateFolders)
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            if (!it->is_regular_file(ec) || file.extension() != ".json") continue;
            if (file.parent_path() == root / "UI" && file.stem().string().rfind("Sample", 0) == 0) continue;
            paths.push_back(fs::relative(file, root).replace_extension().generic_string());
        }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        ++report.templates;
        for (std::string& problem : engine::Templates::check(path)) report.problems.push_back(std::move(problem));
    }
    return report;
}

std::string AssetCheck::Describe(const std::vector<std::string>& missing) {
    constexpr size_t kNamed = 4;
    std::string out;
    for (size_t i = 0; i < missing.size() && i < kNamed; ++i) out += (i ? ", " : "") + missing[i];
    if (missing.size() > kNamed) out += " and " + std::to_string(missing.size() - kNamed) + " more";
    return out;
}

}  // namespace game
