#include "content/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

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

std::vector<std::string> AssetCheck::Unparsable(const std::string& assetsDir) {
    std::vector<std::string> broken;
    const fs::path root(assetsDir);
    for (const char* folder : TemplateFolders) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            const std::string name = it->path().lexically_relative(root).generic_string();
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // The JSON itself: enough to tell a damaged file, and light enough for the support
            // tool, which builds no screens.
            if (!in || !nlohmann::json::accept(text.str())) broken.push_back(name);
        }
    }
    std::sort(broken.begin(), broken.end());
    return broken;
}

std::string AssetCheck::Describe(const std::vector<std::string>& missing) {
    constexpr size_t kNamed = 4;
    std::string out;
    for (size_t i = 0; i < missing.size() && i < kNamed; ++i) out += (i ? ", " : "") + missing[i];
    if (missing.size() > kNamed) out += " and " + std::to_string(missing.size() - kNamed) + " more";
    return out;
}

}  // namespace game
