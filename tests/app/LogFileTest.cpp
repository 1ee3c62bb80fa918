// The program's log: a quiet terminal (warnings and errors), every line in zestwick.log under
// $XDG_STATE_HOME/zestwick, the runs before kept as zestwick.log.1 to .4, and --verbose
// printing everything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::writeText;

// Starts the real program eight times against one fresh state directory and judges it by exit
// status, captured output and the log files left behind. The file checks come before the last run,
// which adds a log of its own.
TEST(LogFile, TheTerminalGetsWarningsTheFileEverythingAndFiveRunsAreKept) {
    const fs::path dir = testing_support::freshTempDir("logfile");
    writeText(dir / "script.txt", "wait 2\nquit\n");
    const std::string run = "env XDG_STATE_HOME=" + (dir / "state").string() + " " + ZW_BIN_DIR +
                            "/zestwick --headless --seed 1 --remote-config http://127.0.0.1:1 --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "script.txt").string();
    const fs::path logs = dir / "state/zestwick";
    // Seven runs exceed the five that are kept: the current log and .1 to .4 are used up after run
    // five, so runs six and seven must each push one out, not create .5.
    for (int i = 0; i < 7; ++i) {
        // Folding stderr into the captured output lets an info line on either stream fail the
        // check.
        const auto r = testing_support::detail::runCommand(run + " 2>&1");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("[info]"), std::string::npos) << r.out;
    }
    const std::string log = readText(logs / "zestwick.log");
    EXPECT_NE(log.find("[info] "), std::string::npos) << log;
    for (const char* kept : {"zestwick.log.1", "zestwick.log.2", "zestwick.log.3", "zestwick.log.4"})
        EXPECT_TRUE(fs::exists(logs / kept)) << kept;
    EXPECT_FALSE(fs::exists(logs / "zestwick.log.5"));

    const auto verbose = testing_support::detail::runCommand(run + " --verbose 2>&1");
    EXPECT_EQ(verbose.status, 0) << verbose.out;
    EXPECT_NE(verbose.out.find("[info]"), std::string::npos) << verbose.out;
    fs::remove_all(dir);
}

}  // namespace
