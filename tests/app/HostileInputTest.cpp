// Hostile input at the program's doors: script lines, the script file, the start-up
// conditions, stop signals and level records. Each is a clear error (exit 2, the line named,
// at most 80 characters of what was given) or is survived, never a crash or a run that does
// not end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "RunProgram.h"
#include "Script.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Runs a script through the whole program, with the data folder kept inside dir; extra goes last
// on the command line.
ProgramResult runScript(const fs::path& dir, const std::string& script, const std::string& extra = "") {
    writeText(dir / "script.txt", script);
    return runProgram("zestwick", "--headless --data-dir " + (dir / "data").string() + " --script " +
                                      (dir / "script.txt").string() + " " + extra);
}

// Parses without running anything. An empty result means the text was accepted, which is what the
// checks for good lines compare with.
std::string errorOf(const std::string& text) {
    app::ScriptError error;
    const auto script = app::parseScript(text, error);
    return script ? std::string() : error.describe();
}

}  // namespace

TEST(HostileScript, LinesNoCommandCanUseAreScriptErrorsNamingTheLine) {
    // Both ways a number can fail are here. 1e308 is a finite double, so it is refused for its
    // length, while 1e309 overflows a double and does not count as a number. Coordinates have a
    // bound as well: 1e9 and 1e30 are finite and still refused.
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
        // The bad line stands third, behind a blank one, so the number in the error also proves
        // that blank lines are counted.
        const std::string error = errorOf("wait 1\n\n" + std::string(c.line) + "\nwait 1\n");
        // rfind from position 0 can match only at the start, which makes this a test of how the
        // message begins.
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
        // Just wait and quit remain, so a blank line leaves no empty command behind.
        EXPECT_EQ(script->size(), 2u);
    }
    // The same blanks once more, now read from a file by the program itself.
    const auto dir = freshTempDir("hostile-blank");
    const auto r = runScript(dir, "wait 0.1\n\f\n\v\nwait 0.1\nquit\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

// A runaway line (a binary file given as the script) is quoted by its first 80 characters,
// never echoed whole.
TEST(HostileScript, ErrorsQuoteAtMostEightyCharacters) {
    // 100 MiB without a line break, so the parser gets it as a single word.
    const std::string huge(100u << 20, 'x');
    const std::string error = errorOf("wait 1\n" + huge + "\n");
    EXPECT_EQ(error.rfind("script line 2: unknown command '" + std::string(80, 'x') + "...", 0), 0u)
        << error.substr(0, 200);
    // The opening words take 32 characters, the quote 80 and the dots 3, 115 in all. The bound
    // leaves room for an ending but not for a second, longer echo of the line.
    EXPECT_LT(error.size(), 200u);
    // Both names are far beyond the limit, so both messages are cut to the same length; a message
    // that grew with its input would differ.
    EXPECT_EQ(errorOf("key " + std::string(5000, 'K')).size(),
              errorOf("key " + std::string(9000, 'K')).size());
    // Printed raw, these bytes would act on the terminal: ESC [2J clears its screen.
    EXPECT_NE(errorOf("\x1b[2J\x01").find("'\\x1b[2J\\x01'"), std::string::npos)
        << "control bytes are shown escaped";

    const auto dir = freshTempDir("hostile-huge");
    const auto r = runScript(dir, "wait 0.1\n" + std::string(10u << 20, 'y') + "\n");
    EXPECT_EQ(r.status, 2);
    // Covers everything the program prints, not just the error, so the 10 MiB line must not turn
    // up in a log line either.
    EXPECT_LT(r.out.size(), 400u);
    EXPECT_NE(r.out.find("script line 2: unknown command 'yyyy"), std::string::npos) << r.out.substr(0, 400);
}

TEST(HostileScript, AScriptThatIsNotAReadableFileIsAnError) {
    const auto dir = freshTempDir("hostile-script-file");
    fs::create_directories(dir / "folder");
    // A folder exists and can even be opened on some systems, so a check for existence would not
    // catch it as it does the missing file.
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
    // Everything there, but one window's template has a doubled brace: its screen would stay blank.
    const fs::path assets = fs::path(ZW_TEST_DATA_DIR).parent_path() / "assets";
    fs::create_directories(dir / "broken-assets");
    for (const auto& e : fs::directory_iterator(assets))
        if (e.path().filename() != "UI")
            fs::create_directory_symlink(e.path(), dir / "broken-assets" / e.path().filename());
    fs::copy(assets / "UI", dir / "broken-assets" / "UI", fs::copy_options::recursive);
    writeText(dir / "broken-assets" / "UI" / "DialogWindow.json", "{{\"name\": \"DialogWindow\"}\n");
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
        {"ZW_ASSETS_DIR=" + (dir / "broken-assets").string(), "--data-dir " + (dir / "data").string(),
         "is damaged: UI/DialogWindow.json cannot be read"},
    };
    for (const auto& c : cases) {
        const auto r = detail::runCommand("env " + c.env + " " + ZW_BIN_DIR + "/zestwick --headless " +
                                          c.args + script + " 2>&1");
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
        EXPECT_EQ(r.out.find("[info]"), std::string::npos) << "nothing may start: " << r.out;
    }
}

// A store left owned by root by one run under sudo: the player's next start used to read it as
// empty and replace it at the first write (a best of 159 became 6). Now the start stops with
// one line that says how to give it back, and the file stays as it was. Run as the player:
// as root through setpriv as nobody, otherwise with the read permission taken away.
TEST(StartupChecks, AStoreThatCannotBeReadStopsTheStartAndIsLeftAsItIs) {
    const auto dir = freshTempDir("hostile-unreadable-store");
    writeText(dir / "script.txt", "wait 1\ntap\nwait 1\nquit\n");
    const fs::path data = dir / "data";
    ASSERT_EQ(runScript(dir, "wait 1\nquit\n").status, 0);
    const fs::path store = data / "prefs.json";
    const std::string before = readText(store);
    ASSERT_FALSE(before.empty());
    std::string asPlayer;
    if (::geteuid() == 0) {
        fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(dir / "script.txt", fs::perms::owner_read | fs::perms::others_read);
        ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
        // nobody's own log folder: the build's is root's, and a log it cannot make is a warning.
        asPlayer = "env XDG_STATE_HOME=" + (data / "state").string() +
                   " setpriv --reuid=65534 --regid=65534 --clear-groups ";
    } else {
        fs::permissions(store, fs::perms::none);
    }
    const auto r = detail::runCommand(asPlayer + ZW_BIN_DIR + "/zestwick --headless --data-dir " + data.string() +
                                      " --script " + (dir / "script.txt").string() + " 2>&1");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
    EXPECT_NE(r.out.find("your saved progress cannot be read (cannot open " + store.string() + ": Permission denied)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("chown"), std::string::npos) << r.out;
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readText(store), before);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("prefs.json."), std::string::npos) << entry.path();

    // A folder in the store's place is no store either, and says what to do.
    fs::remove(store);
    fs::create_directories(store);
    const auto folder = runScript(dir, "wait 1\nquit\n");
    EXPECT_EQ(folder.status, 2) << folder.out;
    EXPECT_NE(folder.out.find("is not a regular file); it is left as it is"), std::string::npos) << folder.out;
    EXPECT_NE(folder.out.find("move it out of the way"), std::string::npos) << folder.out;
}

// Small doors of the start: each a clear refusal (exit 2 and what was wrong) or taken as meant.
TEST(StartupChecks, OptionsAndFilesThatCannotWorkAreRefusedAtTheStart) {
    const auto dir = freshTempDir("hostile-small-doors");
    writeText(dir / "script.txt", "wait 0.1\nquit\n");
    const std::string data = " --data-dir " + (dir / "data").string();
    const std::string script = " --script " + (dir / "script.txt").string();
    const struct {
        std::string command, message;
    } cases[] = {
        {"--headless" + data + script + " --level-records " + (dir / "missing.txt").string(),
         "cannot read level records '" + (dir / "missing.txt").string() + "'"},
        {"--headless" + data + script + " --level-records " + dir.string(), "cannot read level records"},
        {"--windowed --fullscreen" + data, "--fullscreen excludes --windowed"},
        {"--headless" + data + script + " --ads video=1e308", "video needs seconds from 0 to 3600"},
        {"--headless" + data + script + " --ads latency=1e308", "latency needs seconds from 0 to 3600"},
    };
    for (const auto& c : cases) {
        const auto r = runProgram("zestwick", c.command);
        EXPECT_EQ(r.status, 2) << c.command << ": " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.command << ": " << r.out;
    }
    // A notice of more cash than any payment is refused as a script error.
    const auto shown = runScript(dir, "wait 1\nshow CashGetTipWindow 1e308\nwait 1\n");
    EXPECT_EQ(shown.status, 2) << shown.out;
    EXPECT_NE(shown.out.find("script line 2: show CashGetTipWindow: the window did not open"), std::string::npos)
        << shown.out;
    EXPECT_EQ(runScript(dir, "wait 1\nshow CashGetTipWindow 0.25\nwait 1\n").status, 0);
    // A script saved with a byte order mark runs.
    writeText(dir / "bom.txt", "\xEF\xBB\xBFwait 0.1\nquit\n");
    EXPECT_EQ(runProgram("zestwick", "--headless" + data + " --script " + (dir / "bom.txt").string()).status, 0);
}

// Too low a limit of open files stops the start as what it is (it used to show as missing
// assets and failed writes); a soft limit below a higher hard one is raised and the game runs.
TEST(StartupChecks, TooFewOpenFilesAreReportedAsSuch) {
    const auto dir = freshTempDir("hostile-open-files");
    writeText(dir / "script.txt", "wait 0.5\nquit\n");
    const std::string run = std::string(ZW_BIN_DIR) + "/zestwick --headless --data-dir " + (dir / "data").string() +
                            " --script " + (dir / "script.txt").string() + " 2>&1";
    auto r = detail::runCommand("ulimit -S -n 12; ulimit -H -n 12; " + run);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("too many open files: this process may open only 12 files"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("assets"), std::string::npos) << r.out;
    r = detail::runCommand("ulimit -S -n 12; " + run);  // the hard limit stays where it was
    EXPECT_EQ(r.status, 0) << r.out;
}

// Whatever umask the game is started with, its data folder is the player's alone.
TEST(StartupChecks, TheDataFolderAndEveryFileInItAreThePlayersAlone) {
    const auto dir = freshTempDir("hostile-umask");
    writeText(dir / "script.txt", "wait 11\nclick MainMenuWindow StartGame\nwait 1\ntap\nwait 1\nquit\n");
    const fs::path data = dir / "data";
    const auto r = detail::runCommand("umask 000; " + std::string(ZW_BIN_DIR) + "/zestwick --headless --data-dir " +
                                      data.string() + " --script " + (dir / "script.txt").string() + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::mask, fs::perms::owner_all);
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        ++files;
        const auto expected = entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
        EXPECT_EQ(entry.status().permissions() & fs::perms::mask, expected) << entry.path();
    }
    EXPECT_GE(files, 3u) << "the store, the device id and the analytics at least";
}

// The base directory rules take only an absolute XDG_DATA_HOME.
TEST(StartupChecks, ARelativeXdgDataHomeIsIgnored) {
    const auto dir = freshTempDir("hostile-xdg");
    writeText(dir / "script.txt", "wait 0.5\nquit\n");
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "cwd");
    const auto r = detail::runCommand("cd " + (dir / "cwd").string() + " && env HOME=" + (dir / "home").string() +
                                      " XDG_DATA_HOME=relative/data " + ZW_BIN_DIR + "/zestwick --headless --script " +
                                      (dir / "script.txt").string() + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(fs::exists(dir / "cwd" / "relative")) << "nothing under the working folder";
    EXPECT_TRUE(fs::exists(dir / "home" / ".local/share/zestwick/prefs.json"));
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
    // 3e38 is still a finite float, the largest being about 3.4e38, so looking at the value alone
    // does not expose it; doubling it already overflows. The second rotation entry has one number
    // where the first has three.
    writeText(dir / "levels.txt",
              "1={\"maxLife\":4,\"rotates\":[[3e38,0.001,1],[720]],\"apples\":[1e30,90],\"knifes\":[]}\n");
    std::string script = "wait 1\n";
    // Six taps half a second apart; with the first wait the script plays 4 seconds, time enough
    // for a bad position to reach the physics.
    for (int i = 0; i < 6; ++i) script += "tap\nwait 0.5\n";
    script += "dump " + (dir / "end.json").string() + "\n";
    const auto r = runScript(dir, script, "--play --level-records " + (dir / "levels.txt").string());
    // size() is unsigned: for output shorter than 3000 characters the subtraction would wrap round
    // and substr would throw, so the tail then starts at 0.
    ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    size_t warnings = 0;
    for (size_t at = r.out.find("rotation step(s) dropped"); at != std::string::npos;
         at = r.out.find("rotation step(s) dropped", at + 1))
        ++warnings;
    EXPECT_GE(warnings, 1u);
    // Over 4 seconds of frames, a warning repeated per frame would go far beyond 3.
    EXPECT_LE(warnings, 3u) << "one per load of the record, never one per frame";
    EXPECT_EQ(r.out.find("no usable position"), std::string::npos)
        << "nothing non-finite reaches the physics";
}
