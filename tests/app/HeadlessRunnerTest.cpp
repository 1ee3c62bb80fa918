// The headless program as scripts see it: the command set, the dump and the exit statuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "RunProgram.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
constexpr double kStart = 1767268800.0;  // the runner's default virtual start time

struct Run {
    int status;
    std::string out;
};

// Writes the script into dir and runs the program on it to the end. dataFolder is a name below
// dir, so runs that share dir can still keep their player data apart.
Run runScript(const fs::path& dir, const std::string& script, const std::string& extraArgs = "",
              const std::string& dataFolder = "data") {
    writeText(dir / "script.txt", script);
    auto r = runProgram("zestwick", "--headless --data-dir " + (dir / dataFolder).string() + " --script " +
                                        (dir / "script.txt").string() + " " + extraArgs);
    return {r.status, r.out};
}
}  // namespace

TEST(HeadlessRunner, WaitsJumpsTheClockAndDumps) {
    const auto dir = freshTempDir("runner-clock");
    const std::string script =
        "# a comment line\n"
        "wait 1\n"
        "clock +3600\n"
        "wait 0.5   # half a second more\n"
        "dump " + (dir / "a.json").string() + "\n"
        "clock -7200\n"
        "dump " + (dir / "b.json").string() + "\n";
    auto r = runScript(dir, script, "--seed 5 --fps 60");
    ASSERT_EQ(r.status, 0) << r.out;
    auto a = nlohmann::json::parse(readText(dir / "a.json"));
    // At 60 frames a second the waits give 60 + 30 = 90 frames. A clock jump adds none; playing
    // through the 3600 seconds would have given 216000 more.
    EXPECT_EQ(a["frame"], 90);
    EXPECT_NEAR(a["time"].get<double>(), kStart + 1.5 + 3600, 1e-4);
    auto b = nlohmann::json::parse(readText(dir / "b.json"));
    // Jumps add up and may pass the start: +3600 and then -7200 leave the clock 3600 seconds
    // behind the time waited.
    EXPECT_NEAR(b["time"].get<double>(), kStart + 1.5 - 3600, 1e-4);
}

TEST(HeadlessRunner, SameScriptAndSeedGiveTheSameDump) {
    auto once = [&](const std::string& name) {
        // Each run starts from a new player's data, as the first did.
        const auto dir = freshTempDir("runner-repeat-" + name);
        const std::string script = "wait 2\ntap\nkey Escape\nbackground\nwait 3\nforeground\nwait 1\ndump " +
                                   (dir / name).string() + "\n";
        // Each run starts from an empty data folder: what the first run stores (the cash decision)
        // would otherwise change what the second one does.
        auto r = runScript(dir, script, "--seed 42 --fps 30", "data-" + name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // lambda that returns a string.
        EXPECT_EQ(r.status, 0) << r.out;
        return readText(dir / name);
    };
    const std::string first = once("first.json");
    // Two empty dumps would compare equal, so the first has to hold something.
    EXPECT_FALSE(first.empty());
    // Compares the whole text. The runs use different folders and file names, so a path of its own
    // run in the dump would break this.
    EXPECT_EQ(first, once("second.json"));
}

TEST(HeadlessRunner, ScriptErrorsNameTheLineAndExitWithTwo) {
    const auto dir = freshTempDir("runner-errors");
    struct Case {
        std::string script;
        std::string expected;
    } cases[] = {
        {"wait 1\njump 3\n", "script line 2: unknown command 'jump'"},
        {"\n\nwait soon\n", "script line 3: wait needs a number"},
        {"clock 5\n", "script line 1: clock needs +SECONDS or -SECONDS"},
        {"press 10\n", "script line 1: press needs X Y"},
        {"wait 1\nclick GameFailWindow callRespawn\n", "script line 2: click GameFailWindow callRespawn:"},
    };
    for (const auto& c : cases) {
        auto r = runScript(dir, c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << "output: " << r.out;
    }
}

TEST(HeadlessRunner, QuitEndsTheScriptWithSuccess) {
    const auto dir = freshTempDir("runner-quit");
    auto r = runScript(dir, "wait 0.1\nquit\ndump " + (dir / "never.json").string() + "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // Status 0 alone would not show that the lines after quit were skipped; the absent dump does.
    EXPECT_FALSE(fs::exists(dir / "never.json"));
}

TEST(HeadlessRunner, BadCommandLineIsAUsageError) {
    auto r = runProgram("zestwick", "--headless --fps zero");
    EXPECT_EQ(r.status, 2);
    // Script errors end with status 2 as well, so the output must name the option to show which
    // error this was.
    EXPECT_NE(r.out.find("--fps"), std::string::npos);
}

// Without --data-dir the player's files stay where every earlier version kept them.
TEST(HeadlessRunner, PlayerFilesStayInTheZestwickDataFolder) {
    const auto dir = freshTempDir("runner-data-folder");
    writeText(dir / "script.txt", "wait 0.1\nquit\n");
    // Built by hand because runScript passes --data-dir, which this test has to leave out.
    const std::string program = std::string(ZW_BIN_DIR) + "/zestwick --headless --remote-config http://127.0.0.1:1 --script " +
                                (dir / "script.txt").string() + " 2>&1";
    // The first case sets XDG_DATA_HOME, the second falls back to .local/share under HOME. There
    // the variable must be unset, or a value from the tester's own environment would win.
    const struct {
        std::string env;
        fs::path folder;
    } cases[] = {
        {"XDG_DATA_HOME=" + (dir / "xdg").string(), dir / "xdg" / "zestwick"},
        {"env -u XDG_DATA_HOME HOME=" + (dir / "home").string(), dir / "home" / ".local" / "share" / "zestwick"},
    };
    for (const auto& c : cases) {
        auto r = detail::runCommand(c.env + " " + program);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(fs::exists(c.folder / "device-id")) << c.env;
    }
}
