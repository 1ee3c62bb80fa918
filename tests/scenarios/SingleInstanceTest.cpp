// Headless scenarios of the program as a process among others: one game per data folder (a
// second start is refused while the first runs, and a killed game does not block the next),
// and the signals a shell sends: a reader of its output that goes away (SIGPIPE) and a closed
// terminal (SIGHUP) still leave a finished recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenScenario.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kNoAds;
using testing_support::ProgramResult;
using testing_support::detail::runCommand;

const std::string kGame = std::string(ZW_BIN_DIR) + "/zestwick";

class SingleInstance : public testing_support::ScreenScenario {
protected:
    // Whether `file` is a video that decodes to its end.
    static bool playable(const fs::path& file) {
        if (!fs::exists(file)) return false;
        const ProgramResult r = runCommand("ffmpeg -v error -i '" + file.string() + "' -f null - 2>&1");
        return r.status == 0 && r.out.empty();
    }
    std::string endless(const std::string& extra = "") const {
        return kGame + " --headless --autoplay --levels 0 " + kNoAds + " --data-dir " + run.data().string() +
               " " + extra;
    }
};

TEST_F(SingleInstance, ASecondGameOnTheSameDataFolderIsRefusedUntilTheFirstEndsHoweverItEnds) {
    testing_support::writeText(run.dir / "script.txt", "wait 1\n");
    const std::string second = kGame + " --headless " + kNoAds + " --data-dir " + run.data().string() +
                               " --script " + (run.dir / "script.txt").string();
    const ProgramResult r = runCommand(
        endless() + ">/dev/null 2>&1 & first=$!; sleep 2; " + second + " 2>&1; echo \"status=$?\"; " +
        "kill -9 $first; wait $first 2>/dev/null; " + second + " >/dev/null 2>&1; echo \"after=$?\"");
    EXPECT_NE(r.out.find("another Zestwick is already running with the data folder " + run.data().string()),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("status=2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("after=0"), std::string::npos) << "a killed game leaves no lock behind\n" << r.out;
}

TEST_F(SingleInstance, AReaderThatStopsReadingDoesNotCutTheRecording) {
    const fs::path video = run.dir / "v.mp4";
    const ProgramResult r =
        runCommand(kGame + " --headless --autoplay --levels 3 " + kNoAds + " --data-dir " +
                   run.data().string() + " --record " + video.string() + " 2>/dev/null | head -2");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(playable(video)) << r.out;
    EXPECT_FALSE(fs::exists(run.dir / ".v.mp4.part"));
}

TEST_F(SingleInstance, AClosedTerminalEndsTheRunAsAQuitDoesAndTheRecordingIsFinished) {
    const fs::path video = run.dir / "hup.mp4";
    const ProgramResult r =
        runCommand(endless("--record " + video.string()) +
                   ">/dev/null 2>&1 & game=$!; sleep 3; kill -HUP $game; wait $game; echo \"status=$?\"");
    EXPECT_NE(r.out.find("status=0"), std::string::npos) << r.out;
    EXPECT_TRUE(playable(video));
    EXPECT_FALSE(fs::exists(run.dir / ".hup.mp4.part"));
}

}  // namespace
