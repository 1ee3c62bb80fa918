// Resources: resource paths ("ui/button", "UI/ScoreWindow", "audio/fx/click") resolved to
// files under engine::paths::assetsDir().
//   sprite "P"  -> assets/P.png   (path and pixel size; the renderer loads the pixels itself)
//   audio  "P"  -> assets/P.wav, else assets/P.ogg (path only; playback is the sound system's)
//   text   "P"  -> assets/P.txt, else assets/P.json (the file's bytes)
//   json   "P"  -> assets/P.json parsed
// Every answer is cached, misses included, and keyed by the full file path, so pointing the
// assets folder elsewhere (tests) simply finds other entries. A missing or unreadable resource
// is logged once ("resources" tag) and answered with null or an empty list.
// A resource path is relative and stays inside the assets folder: absolute paths, "..",
// backslashes and control characters are refused (logged once), whatever put them together.
// Main thread only.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Sprite {
    std::string path;  // resource path, e.g. "ui/button"
    std::string file;  // the PNG on disk
    int width = 0;     // pixels, which are layout units at 1x
    int height = 0;
};

struct AudioClip {
    std::string path;  // resource path, e.g. "audio/bgm/menu"
    std::string file;  // the .wav or .ogg on disk
};

using SpritePtr = std::shared_ptr<const Sprite>;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class Resources {
public:
    static SpritePtr sprite(std::string_view path);
    // What sprite() finds, without the cache and without a log line (null, and the reason in
    // `why`, when the file is missing or no readable PNG): any thread may call it, as long as the
    // assets folder stays put. keepSprite() then hands such an answer to the cache (and logs its
    // problem once), so that sprite() reads no file for it; an answer cached already stays.
    static SpritePtr readSprite(std::string_view path, std::string& why);
    static void keepSprite(std::string_view path, SpritePtr sprite, const std::string& why);
    static AudioClipPtr audio(std::string_view path);
    static std::shared_ptr<const std::string> text(std::string_view path);
    static std::shared_ptr<const nlohmann::json> json(std::string_view path);

    // Every sprite path under a folder and its subfolders ("icons" -> "icons/1", "icons/10",
    // ...), in plain string order; empty when the folder is missing.
    static std::vector<std::string> listSprites(std::string_view folder);
    // The same walk without the cache and without a log line (`found` false when the folder is
    // missing or refused): any thread may call it, as long as the assets folder stays put.
    static std::vector<std::string> walkSprites(std::string_view folder, bool& found);

    // The file for path + extension (".png"), or "" when it is missing or the path is refused.
    // Not cached and never logged: for callers that probe.
    static std::string findFile(std::string_view path, std::string_view extension);

    // Relative, no "..", no backslash, no control characters, not empty.
    static bool isSafePath(std::string_view path);

    // Forgets every cached answer and every logged miss (tests, asset reloads).
    static void clearCache();
};

}  // namespace engine
