// AssetCheck: whether an assets folder holds what the game cannot start without. The program
// checks it before anything plays (exit 2, naming what is missing) and `zestwick-tool
// self-check` runs the same check, so a broken install is found at once rather than as blank
// screens later. It looks for the folders the game reads pictures, sounds, screens and texts
// from (each holding at least one file) and for the files the first screens need.
// TemplateProblems goes further, once the components are registered: every template the game
// builds screens from (UI/, scenes/, ads/views/; the sample screens' UI/Sample* are the
// samples' own) is read and its names checked, so that a misspelt field is logged when the
// program starts, not when a player first opens that screen.
#pragma once
#include <string>
#include <vector>

namespace game {

class AssetCheck {
public:
    // What is missing under assetsDir, as paths relative to it ("fonts/DejaVuSans.ttf",
    // "audio/fx/"); empty when nothing is. The folder itself missing gives "./".
    static std::vector<std::string> Missing(const std::string& assetsDir);
    // "fonts/DejaVuSans.ttf, audio/fx/ and 3 more": the list for a one-line error.
    static std::string Describe(const std::vector<std::string>& missing);
    // What engine::Templates::check finds (and logs) in each template of the engine's assets
    // folder, one line per problem, with the number of templates read; every component type the
    // templates use must be registered first.
    struct TemplateReport {
        int templates = 0;
        std::vector<std::string> problems;
    };
    static TemplateReport TemplateProblems();
};

}  // namespace game
