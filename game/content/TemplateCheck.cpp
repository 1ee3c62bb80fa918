/*
 * Walks the template folders for JSON files, turns each into a root-relative name without
 * extension, and runs the engine's check on every name, gathering the results into one report.
 */
#include "content/TemplateCheck.h"

#include <algorithm>
#include <filesystem>

#include "content/AssetCheck.h"
#include "engine/Paths.h"
#include "engine/Template.h"

namespace game {

std::vector<std::string> TemplateCheck::Paths() {
    namespace fs = std::filesystem;
    const fs::path root(engine::paths::assetsDir());
    std::vector<std::string> paths;
    std::error_code ec;
    // A folder that cannot be opened sets ec and adds nothing; the next folder's iterator resets
    // ec, so the walk goes on.
    for (const char* folder : AssetCheck::TemplateFolders)
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            if (!it->is_regular_file(ec) || file.extension() != ".json") continue;
            // Only files directly in UI are skipped: UI/SampleA.json is left out,
            // UI/Sub/SampleA.json stays.
            if (file.parent_path() == root / "UI" && file.stem().string().rfind("Sample", 0) == 0) continue;
            // A template's name is where the walk found it below the root; resolving links as
            // fs::relative does would cost system calls for every file.
            paths.push_back(file.lexically_relative(root).replace_extension().generic_string());
        }
    // Directory iteration order is unspecified; sorting keeps the report order stable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> TemplateCheck::Check(const std::string& path) { return engine::Templates::check(path); }

TemplateCheck::Report TemplateCheck::Problems() {
    Report report;
    for (const std::string& path : Paths()) {
        ++report.templates;
        for (std::string& problem : Check(path)) report.problems.push_back(std::move(problem));
    }
    return report;
}

}  // namespace game
