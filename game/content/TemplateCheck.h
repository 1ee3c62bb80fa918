// TemplateCheck: once the components are registered, every template the game builds screens
// from (the folders AssetCheck names; the sample screens' UI/Sample* are the samples' own) is
// read and its names checked, so that a misspelt field is logged when the program starts, not
// when a player first opens that screen. Apart from AssetCheck because it needs the engine's
// template reader, which the support tool does without.
#pragma once
#include <string>
#include <vector>

namespace game {

class TemplateCheck {
public:
    // What engine::Templates::check finds (and logs) in each template of the engine's assets
    // folder, one line per problem, with the number of templates read.
    struct Report {
        int templates = 0;
        std::vector<std::string> problems;
    };
    static Report Problems();
    // The same in steps: the templates to check, sorted, then one at a time (its problems).
    static std::vector<std::string> Paths();
    static std::vector<std::string> Check(const std::string& path);
};

}  // namespace game
