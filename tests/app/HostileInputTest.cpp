// Hostile input at the program's doors: script lines, the script file, the start-up
// conditions, stop signals and level records. Each is a clear error (exit 2, the line named,
// at most 80 characters of what was given) or is survived, never a crash or a run that does
// not end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "RunProgram.h"
#include "Script.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

ProgramResult runScript(const fs::path& dir, const std::string& script, const std::string& extra = "") {
    writeText(dir / "script.txt", script);
    return runProgram("zestwick", "--headless --data-dir " + (dir / "data").string() + " --script " +
                                      (dir / "script.txt").string() + " " + extra);
}

std::string errorOf(const std::string& text) {
    app::ScriptError error;
    const auto script = app::parseScript(text, error);
    return script ? std::string() : error.describe();
}

}  // namespace

TEST(HostileScript, LinesNoCommandCanUseAreScriptErrorsNamingTheLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"wait nan", "wait needs a number"},
        {"wait NaN", "wait needs a number"},
        {"wait inf", "wait needs a number"},
        {"wait -inf", "wait needs a number"},
        {"wait infinity", "wait needs a number"},
        {"wait 1e308", "wait is longer than a year"},
        {"wait 1e309", "wait needs a number"},
        {"wait 31708801", "wait is longer than a year"},
        {"clock +inf", "clock needs +SECONDS or -SECONDS"},
        {"clock -nan", "clock needs +SECONDS or -SECONDS"},
        {"clock +1e300", "clock jumps more than a year"},
        {"clock -31708801", "clock jumps more than a year"},
        {"press nan 100", "press needs X Y"},
        {"press 100 inf", "press needs X Y"},
        {"release 1e30 0", "release needs X Y"},
        {"click nan nan", "click needs X Y"},
        {"click 100 inf", "click needs X Y"},
        {"click inf 5", "click needs X Y"},
        {"drag 0 0 nan 0", "drag needs X Y X2 Y2"},
        {"drag 0 0 0 1e9", "drag needs X Y X2 Y2"},
        {"key Escap", "no key is called 'Escap'"},
        {"key escape", "no key is called 'escape'"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf("wait 1\n\n" + std::string(c.line) + "\nwait 1\n");
        EXPECT_EQ(error.rfind("script line 3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " -> " << error;
    }
    // Still taken: the limits themselves and ordinary values.
    for (const char* fine : {"wait 31622400", "clock -31622400", "press -100 2000", "key Escape", "key Space",
                             "key M", "key F11", "drag 0 0 720 1280", "click GameFailWindow callRespawn"})
        EXPECT_EQ(errorOf(fine), "") << fine;
}

// Form feeds and vertical tabs are blanks to the word splitter: a line of them is empty, and
// so is a comment after them.
TEST(HostileScript, BlankLinesOfAnyKindAreSkipped) {
    for (const char* blank : {"\f", "\v", "\f\v \t\r", " \f# note", "\v\v\v"}) {
        app::ScriptError error;
        const auto script = app::parseScript(std::string("wait 1\n") + blank + "\nquit\n", error);
        ASSERT_TRUE(script) << error.describe();
        EXPECT_EQ(script->size(), 2u);
    }
    const auto dir = freshTempDir("hostile-blank");
    const auto r = runScript(dir, "wait 0.1\n\f\n\v\nwait 0.1\nquit\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

// A runaway line (a binary file given as the script) is quoted by its first 80 characters,
// never echoed whole.
TEST(HostileScript, ErrorsQuoteAtMostEightyCharacters) {
    const std::string huge(100u << 20, 'x');
    const std::string error = errorOf("wait 1\n" + huge + "\n");
    EXPECT_EQ(error.rfind("script line 2: unknown command '" + std::string(80, 'x') + "...", 0), 0u)
        << error.substr(0, 200);
    EXPECT_LT(error.size(), 200u);
    EXPECT_EQ(errorOf("key " + std::string(5000, 'K')).size(),
              errorOf("key " + std::string(9000, 'K')).size());
    EXPECT_NE(errorOf("\x1b[2J\x01").find("'\\x1b[2J\\x01'"), std::string::npos)
        << "control bytes are shown escaped";

    const auto dir = freshTempDir("hostile-huge");
    const auto r = runScript(dir, "wait 0.1\n" + std::string(10u << 20, 'y') + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_LT(r.out.size(), 400u);
    EXPECT_NE(r.out.find("script line 2: unknown command 'yyyy"), std::string::npos) << r.out.substr(0, 400);
}

TEST(HostileScript, AScriptThatIsNotAReadableFileIsAnError) {
    const auto dir = freshTempDir("hostile-script-file");
    fs::create_directories(dir / "folder");
    for (const fs::path& script : {dir / "folder", dir / "missing.txt"}) {
        const auto r = runProgram(
            "zestwick", "--headless --data-dir " + (dir / "data").string() + " --script " + script.string());
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_NE(r.out.find("cannot read script '" + script.string() + "'"), std::string::npos) << r.out;
    }
}

// timeout and Ctrl-C end a headless run at the next frame, through the quit step (status 0),
// where SDL's own handler used to swallow them and the run went on to its end.
TEST(HostileScript, StopSignalsEndAHeadlessRunAtTheNextFrame) {
    const auto dir = freshTempDir("hostile-signals");
    writeText(dir / "long.txt", "wait 1000000\n");
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string program = std::string(ZW_BIN_DIR) + "/zestwick";
            const std::string data = (dir / ("data-" + std::to_string(sig))).string(),
                              script = (dir / "long.txt").string();
            if (!freopen("/dev/null", "w", stdout)) _exit(127);
            execl(program.c_str(), program.c_str(), "--headless", "--data-dir", data.c_str(), "--script",
                  script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // well into the wait
        kill(pid, sig);
        int status = 0;
        const auto sent = std::chrono::steady_clock::now();
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - sent > std::chrono::seconds(10)) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                FAIL() << "the run did not stop within 10 seconds of the signal";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the quit step";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST(StartupChecks, AnUnusableDataFolderOrAssetsFolderStopsBeforeAnythingPlays) {
    const auto dir = freshTempDir("hostile-startup");
    writeText(dir / "script.txt", "wait 0.1\nquit\n");
    writeText(dir / "a-file", "not a folder");
    fs::create_directories(dir / "bare-assets");
    fs::create_directories(dir / "some-assets");
    fs::copy(std::string(ZW_TEST_DATA_DIR) + "/../assets/UI", dir / "some-assets" / "UI",
             fs::copy_options::recursive);
    const std::string script = " --script " + (dir / "script.txt").string();
    const struct {
        std::string env, args, message;
    } cases[] = {
        {"", "--data-dir " + (dir / "a-file").string(),
         "the data folder '" + (dir / "a-file").string() + "' is not a folder"},
        {"", "--data-dir " + (dir / "a-file" / "below").string(), "cannot be made"},
        {"", "--data-dir /proc/zestwick-data", "cannot be made"},  // no one may write there, root neither
        {"ZW_ASSETS_DIR=" + (dir / "none").string(), "--data-dir " + (dir / "data").string(),
         "no assets folder at"},
        {"ZW_ASSETS_DIR=" + (dir / "bare-assets").string(), "--data-dir " + (dir / "data").string(),
         "is incomplete: missing UI/, ads/"},
        {"ZW_ASSETS_DIR=" + (dir / "some-assets").string(), "--data-dir " + (dir / "data").string(),
         "is incomplete: missing ads/, audio/bgm/"},
    };
    for (const auto& c : cases) {
        const auto r = detail::runCommand("env " + c.env + " " + ZW_BIN_DIR + "/zestwick --headless " +
                                          c.args + script + " 2>&1");
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
        EXPECT_EQ(r.out.find("[info]"), std::string::npos) << "nothing may start: " << r.out;
    }
}

TEST(StartupChecks, AWindowWithoutADisplayIsRefusedAndTheDemoStillRuns) {
    const auto dir = freshTempDir("hostile-display");
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    auto r = detail::runCommand(noDisplay + ZW_BIN_DIR + "/zestwick --data-dir " + (dir / "data").string() +
                                " 2>&1");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("no display here"), std::string::npos) << r.out;
    writeText(dir / "script.txt", "wait 0.1\nquit\n");
    r = detail::runCommand(noDisplay + ZW_BIN_DIR + "/zestwick --data-dir " + (dir / "data").string() +
                           " --headless --script " + (dir / "script.txt").string() + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    // A game that plays itself needs nobody to watch: it plays headless and records its video.
    const auto video = dir / "autoplay.mp4";
    r = detail::runCommand(noDisplay + ZW_BIN_DIR + "/zestwick --autoplay --levels 1 --seed 1 --ads fill=0 "
                           "--remote-config http://127.0.0.1:1 --record " + video.string() + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("level 1"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(video)) << r.out;
}

// A level record turning the board by 3e38 degrees used to put the knives' bodies at
// non-finite positions and stop the game in Box2D's assertion.
TEST(HostileLevels, AnAbsurdRecordPlaysAsAStillBoardWithOneWarning) {
    const auto dir = freshTempDir("hostile-level");
    writeText(dir / "levels.txt",
              "1={\"maxLife\":4,\"rotates\":[[3e38,0.001,1],[720]],\"apples\":[1e30,90],\"knifes\":[]}\n");
    std::string script = "wait 1\n";
    for (int i = 0; i < 6; ++i) script += "tap\nwait 0.5\n";
    script += "dump " + (dir / "end.json").string() + "\n";
    const auto r = runScript(dir, script, "--play --level-records " + (dir / "levels.txt").string());
    ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    size_t warnings = 0;
    for (size_t at = r.out.find("rotation step(s) dropped"); at != std::string::npos;
         at = r.out.find("rotation step(s) dropped", at + 1))
        ++warnings;
    EXPECT_GE(warnings, 1u);
    EXPECT_LE(warnings, 3u) << "one per load of the record, never one per frame";
    EXPECT_EQ(r.out.find("no usable position"), std::string::npos)
        << "nothing non-finite reaches the physics";
}
