#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PictureBounds.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// A null pointer stored in one of these maps records a lookup that failed; an absent key means not
// tried yet.
struct Caches {
    std::unordered_map<std::string, SpritePtr> sprites;  // key: full file path
    std::unordered_map<std::string, AudioClipPtr> audio;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> texts;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsons;
    std::unordered_map<std::string, std::vector<std::string>> listings;
    std::unordered_set<std::string> reported;
};

// Built on first use, so it also works when called during static initialisation.
Caches& caches() {
    static Caches c;
    return c;
}

// The full message text is the key, so two wordings about one file are both logged.
void reportOnce(const std::string& message) {
    if (caches().reported.insert(message).second) log::warn("resources", message);
}

// The cache key and the file: assetsDir/path + extension. Empty when the path is refused.
std::string fileFor(std::string_view path, std::string_view extension) {
    // Only the path is checked; the extension is appended as given and should stay a literal in
    // the code.
    if (!Resources::isSafePath(path)) {
        reportOnce("refused resource path '" + std::string(path) + "'");
        return {};
    }
    std::string file = paths::assetsDir();
    file += '/';
    file += path;
    file += extension;
    return file;
}

bool isFile(const std::string& file) {
    // With the error_code overload a missing or inaccessible file reads as false instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// Null means the file could not be opened or read. An empty file gives an empty string: copying
// nothing sets the fail bit on `out`, which is not tested. Binary mode keeps line endings as
// stored.
std::shared_ptr<std::string> readWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return nullptr;
    return std::make_shared<std::string>(std::move(out).str());
}

// Pixel size from the PNG signature and IHDR chunk (the first 24 bytes); decoding the whole
// picture just to learn its size would cost the renderer's work twice. A picture beyond the
// bounds (engine/PictureBounds.h) is refused here already, with the reason in `why`.
bool readPngSize(const std::string& file, int& width, int& height, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 24> head{};
    in.read(head.data(), head.size());
    const std::string_view bytes(head.data(), static_cast<size_t>(in.gcount()));
    why = pictures::refusal(bytes);
    const auto size = pictures::pngSize(bytes);
    if (!why.empty() || !size || size->width == 0 || size->height == 0) return false;
    width = static_cast<int>(size->width);
    height = static_cast<int>(size->height);
    return true;
}

}  // namespace

// Accepts relative paths separated by '/' with no part equal to "..". Whole parts are compared, so
// "ui/../x" is refused while "ui/a..b" passes.
bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (char ch : path)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '\\' || ch == 0x7f) return false;
    // The cast keeps UTF-8 bytes acceptable: where char is signed they are negative and would
    // count as below 0x20.
    size_t start = 0;
    // The bound includes path.size() because a trailing slash puts start exactly there: "ui/" ends
    // with one empty part at 3, which passes.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Logs nothing and caches nothing: each call asks the disk, so this suits optional files and
// notices ones added later.
std::string Resources::findFile(std::string_view path, std::string_view extension) {
    if (!isSafePath(path)) return {};
    std::string file = paths::assetsDir() + "/" + std::string(path) + std::string(extension);
    return isFile(file) ? file : std::string{};
}

SpritePtr Resources::readSprite(std::string_view path, std::string& why) {
    why.clear();
    if (!isSafePath(path)) {
        why = "refused resource path '" + std::string(path) + "'";
        return nullptr;
    }
    const std::string file = paths::assetsDir() + "/" + std::string(path) + ".png";
    int w = 0, h = 0;
    if (!isFile(file)) {
        why = "missing sprite '" + std::string(path) + "' (" + file + ")";
    } else if (std::string refusal; !readPngSize(file, w, h, refusal)) {
        why = "sprite '" + std::string(path) + "' is not a readable PNG (" + file +
              (refusal.empty() ? ")" : "): " + refusal);
    } else {
        return std::make_shared<const Sprite>(Sprite{std::string(path), file, w, h});
    }
    return nullptr;
}

void Resources::keepSprite(std::string_view path, SpritePtr sprite, const std::string& why) {
    const std::string file = fileFor(path, ".png");
    if (file.empty()) return;
    if (!caches().sprites.emplace(file, std::move(sprite)).second) return;
    if (!why.empty()) reportOnce(why);
}

SpritePtr Resources::sprite(std::string_view path) {
    const std::string file = fileFor(path, ".png");
    if (file.empty()) return nullptr;
    auto& cache = caches().sprites;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string why;
    SpritePtr result = readSprite(path, why);
    if (!why.empty()) reportOnce(why);
    cache.emplace(file, result);
    return result;
}

// A .wav wins over an .ogg of the same name. The cache key is the .wav name even when the .ogg was
// found, so one lookup covers both.
AudioClipPtr Resources::audio(std::string_view path) {
    const std::string wav = fileFor(path, ".wav");
    if (wav.empty()) return nullptr;
    auto& cache = caches().audio;
    if (auto it = cache.find(wav); it != cache.end()) return it->second;
    AudioClipPtr result;
    if (isFile(wav)) {
        result = std::make_shared<const AudioClip>(AudioClip{std::string(path), wav});
    } else if (const std::string ogg = fileFor(path, ".ogg"); isFile(ogg)) {
        result = std::make_shared<const AudioClip>(AudioClip{std::string(path), ogg});
    } else {
        reportOnce("missing audio clip '" + std::string(path) + "' (.wav or .ogg under " +
                   paths::assetsDir() + ")");
    }
    cache.emplace(wav, result);
    return result;
}

std::shared_ptr<const std::string> Resources::text(std::string_view path) {
    const std::string txt = fileFor(path, ".txt");
    if (txt.empty()) return nullptr;
    auto& cache = caches().texts;
    if (auto it = cache.find(txt); it != cache.end()) return it->second;
    std::shared_ptr<const std::string> result;
    // The .json is tried only when no .txt exists; a .txt that cannot be read gives null rather
    // than falling through.
    if (isFile(txt)) {
        result = readWhole(txt);
    } else if (const std::string js = fileFor(path, ".json"); isFile(js)) {
        result = readWhole(js);
    }
    if (!result) reportOnce("missing or unreadable text '" + std::string(path) + "' (.txt or .json)");
    cache.emplace(txt, result);
    return result;
}

std::shared_ptr<const nlohmann::json> Resources::json(std::string_view path) {
    const std::string file = fileFor(path, ".json");
    if (file.empty()) return nullptr;
    auto& cache = caches().jsons;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::shared_ptr<const nlohmann::json> result;
    if (auto bytes = isFile(file) ? readWhole(file) : nullptr; !bytes) {
        reportOnce("missing or unreadable JSON '" + std::string(path) + "' (" + file + ")");
    } else {
        // Comments are allowed: these files are written by hand.
        auto parsed = nlohmann::json::parse(*bytes, nullptr, false, true);
        // Parsing runs with exceptions off, so a syntax error arrives as a discarded value and
        // must be tested for before use.
        if (parsed.is_discarded())
            reportOnce("JSON '" + std::string(path) + "' is malformed (" + file + ")");
        else
            result = std::make_shared<const nlohmann::json>(std::move(parsed));
    }
    cache.emplace(file, result);
    return result;
}

namespace {

std::string_view trimFolder(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return folder;
}

std::string folderDir(std::string_view trimmed) {
    return trimmed.empty() ? paths::assetsDir() : paths::assetsDir() + "/" + std::string(trimmed);
}

}  // namespace

std::vector<std::string> Resources::walkSprites(std::string_view folder, bool& found) {
    const std::string_view trimmed = trimFolder(folder);
    found = false;
    if (!trimmed.empty() && !isSafePath(trimmed)) return {};
    const std::string dir = folderDir(trimmed);
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    found = true;
    const fs::path base = paths::assetsDir();
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        fs::path rel = it->path().lexically_relative(base);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Resources::listSprites(std::string_view folder) {
    const std::string_view trimmed = trimFolder(folder);
    if (!trimmed.empty() && !isSafePath(trimmed)) {
        reportOnce("refused resource folder '" + std::string(folder) + "'");
        return {};
    }
    const std::string dir = folderDir(trimmed);
    auto& cache = caches().listings;
    if (auto it = cache.find(dir); it != cache.end()) return it->second;
    bool found = false;
    std::vector<std::string> out = walkSprites(folder, found);
    if (!found) reportOnce("missing sprite folder '" + std::string(folder) + "' (" + dir + ")");
    cache.emplace(dir, out);
    return out;
}

// Objects already handed out live on through their shared pointers. The record of reported
// messages goes too, so a file that is still missing is logged again.
void Resources::clearCache() {
    caches() = Caches{};
}

}  // namespace engine
