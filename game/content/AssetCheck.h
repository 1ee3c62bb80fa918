// AssetCheck: whether an assets folder holds what the game cannot start without. The program
// checks it before anything plays (exit 2, naming what is missing) and `zestwick-tool
// self-check` runs the same check, so a broken install is found at once rather than as blank
// screens later. It looks for the folders the game reads pictures, sounds, screens and texts
// from (each holding at least one file) and for the files the first screens need.
// Unparsable reads every template's JSON: one that does not parse would leave its screen
// blank, which is as fatal as a missing one, so the start stops on it. (TemplateCheck goes
// further, once the components are registered.)
#pragma once
#include <string>
#include <vector>

namespace game {

class AssetCheck {
public:
    // The folders whose every .json file is a template.
    static constexpr const char* TemplateFolders[] = {"UI", "scenes", "ads/views"};

    // What is missing under assetsDir, as paths relative to it ("fonts/DejaVuSans.ttf",
    // "audio/fx/"); empty when nothing is. The folder itself missing gives "./".
    static std::vector<std::string> Missing(const std::string& assetsDir);
    // The templates under UI/, scenes/ and ads/views/ that do not parse ("UI/DialogWindow.json"), each
    // logged with its reason; empty when all do.
    static std::vector<std::string> Unparsable(const std::string& assetsDir);
    // "fonts/DejaVuSans.ttf, audio/fx/ and 3 more": the list for a one-line error.
    static std::string Describe(const std::vector<std::string>& missing);
};

}  // namespace game
