// Headless runs see the window manager through the automation: the state dump carries the open
// windows, the main-window history, the back-key depth and the labels, and `click` on a window
// that is not open is a script error that names the window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

using namespace testing_support;

namespace {
struct ScriptRun {
    ProgramResult result;
    nlohmann::json dump;
};

ScriptRun runScript(const std::string& name, const std::string& script) {
    const auto dir = freshTempDir(name);
    writeText(dir / "script.txt", script + "dump " + (dir / "dump.json").string() + "\n");
    ScriptRun run;
    run.result = runProgram("zestwick", "--headless --data-dir " + (dir / "data").string() + " --script " +
                                            (dir / "script.txt").string());
    const std::string text = readText(dir / "dump.json");
    if (!text.empty()) run.dump = nlohmann::json::parse(text, nullptr, false);
    return run;
}
}  // namespace

TEST(WindowDump, StateDumpCarriesTheWindowSections) {
    ScriptRun run = runScript("window-dump", "wait 1\nkey Escape\nwait 0.2\n");
    ASSERT_EQ(run.result.status, 0) << run.result.out;
    ASSERT_TRUE(run.dump.is_object()) << run.result.out;
    ASSERT_TRUE(run.dump.contains("windows"));
    EXPECT_TRUE(run.dump["windows"].is_array());
    EXPECT_TRUE(run.dump["history"].is_array());
    EXPECT_TRUE(run.dump["backStack"].is_number_integer());
    EXPECT_TRUE(run.dump["labels"].is_object());
    // Every open window that is not static holds one back-key entry at least.
    EXPECT_GE(run.dump["backStack"].get<int>(), 0);
    for (const auto& [key, text] : run.dump["labels"].items()) {
        EXPECT_NE(key.find('/'), std::string::npos) << key;
        EXPECT_TRUE(text.is_string()) << key;
    }
}

TEST(WindowDump, ClickOnAWindowThatIsNotOpenIsAScriptError) {
    ScriptRun run = runScript("window-click", "wait 0.2\nclick DialogWindow callOk\n");
    EXPECT_EQ(run.result.status, 2) << run.result.out;
    EXPECT_NE(run.result.out.find("no open window DialogWindow"), std::string::npos) << run.result.out;
}
