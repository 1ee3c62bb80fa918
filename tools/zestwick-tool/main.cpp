// zestwick-tool: the support and design inspector for player data, levels, codes and cash.
#include <cstdio>
#include <string>

#include "BuildVersion.h"
#include "Commands.h"
#include "ToolArgs.h"
#include "engine/AppIdentity.h"
#include "engine/CommandLine.h"

namespace tool {

// The one list behind both the usage text and the dispatch in main, so a new row shows up in each.
// The static local is built on the first call and lives until exit, which keeps the returned
// reference valid.
const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"levels", "inspect the level catalogue and the level table", runLevels},
        {"cipher", "encode or decode a text with the preference cipher", runCipher},
        {"prefs", "dump a player's preference store, deciphered", runPrefs},
        {"code", "make or verify an invite code", runCode},
        {"cash", "cash reward chance and payment for a balance and level", runCash},
        {"self-check", "check that the embedded content and the cipher work", runSelfCheck},
    };
    return table;
}

}  // namespace tool

namespace {
void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: zestwick-tool COMMAND [ARGS] (--help on any command)\n"
                 "       zestwick-tool --version\n"
                 "Options take their value as --name VALUE or --name=VALUE.\n\ncommands:\n");
    // Names are padded to 11 columns to line up the summaries; "self-check" takes 10, and a name
    // over 11 would push its summary out of line.
    for (const auto& c : tool::commands()) std::fprintf(out, "  %-11s %s\n", c.name, c.summary);
}
}  // namespace

int main(int argc, char** argv) {
    // The game's folder names, so an installed tool finds the installed assets and the player's
    // data folder as the game does.
    engine::setAppIdentity({"Zestwick tool", "zestwick", "zestwick-tool"});
    // Must come before argv[1] is read as the command name.
    if (argc < 2) {
        std::fprintf(stderr, "zestwick-tool: missing command (try --help)\n");
        return tool::kUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return tool::kOk;
    }
    if (name == "--version") {
        std::printf("%s\n", engine::cli::versionLine("zestwick-tool", ZW_BUILD_VERSION, ZW_BUILD_REVISION).c_str());
        return tool::kOk;
    }
    // Skips the program name and the command: for "zestwick-tool cash 5" only "5" is passed on,
    // and with argc == 2 the range is empty.
    tool::Args rest(argv + 2, argv + argc);
    for (const auto& c : tool::commands()) {
        // name is a std::string, so this compares text, not pointers.
        if (name != c.name) continue;
        try {
            // The command's result becomes the process exit code.
            return c.run(rest);
        } catch (const tool::UsageError& e) {
            std::fprintf(stderr, "zestwick-tool %s: %s\n", c.name, e.message.c_str());
            return tool::kUsage;
        }
    }
    std::fprintf(stderr, "zestwick-tool: unknown command '%s' (try --help)\n", name.c_str());
    return tool::kUsage;
}
