// The autoplayer with ads on: it closes every ad the way a player does (the close button once
// it shows, a rewarded video after it has paid), so it plays past the first boss's
// interstitial; `--levels 0` plays until stopped; and no secret build setting appears in
// anything the run prints, dumps or stores.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "BuildSettings.h"
#include "RunProgram.h"

using namespace testing_support;
namespace fs = std::filesystem;

TEST(AutoplayAds, EveryAdIsClosedAndTheLevelsAreAllPlayed) {
    for (const char* ads :
         {"fill=1", "fill=0.7,fail=play", "fill=1,video=2,latency=0.2", "fill=0.3,fail=load"}) {
        SCOPED_TRACE(ads);
        const auto dir = freshTempDir("autoplay-ads");
        const auto r =
            runProgram("zestwick", std::string("--headless --autoplay --levels 12 --seed 7 --ads ") + ads +
                                       " --data-dir " + (dir / "data").string());
        EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
        EXPECT_NE(r.out.find("autoplay: 12 levels, 2 bosses"), std::string::npos);
    }
}

// --levels 0 is documented as never ending; it used to stop after an hour of play (about 20
// seconds here) and report a failure.
TEST(AutoplayAds, LevelsZeroPlaysPastAnHourUntilStopped) {
    const auto dir = freshTempDir("autoplay-endless");
    const std::string program = std::string(ZW_BIN_DIR) + "/zestwick", data = (dir / "data").string();
    const std::string log = (dir / "out.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(log.c_str(), "w", stdout)) _exit(127);
        execl(program.c_str(), program.c_str(), "--headless", "--autoplay", "--levels", "0", "--seed", "5",
              "--ads", "fill=0.7,fail=play", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // Long enough for well over an hour of virtual play.
    for (int i = 0; i < 300 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const bool stillRunning = waitpid(pid, &status, WNOHANG) == 0;
    bool stoppedBySignal = true;
    if (stillRunning) {
        kill(pid, SIGTERM);
        // A run that ignores the signal must fail the test, not hang it.
        int i = 0;
        for (; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (i == 200) {
            stoppedBySignal = false;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    ASSERT_TRUE(stoppedBySignal) << "SIGTERM did not end the run within 20 seconds";
    EXPECT_TRUE(stillRunning) << readText(log).substr(0, 2000);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = readText(log);
    EXPECT_EQ(out.find("did not finish"), std::string::npos);
}

TEST(AutoplayAds, NoSecretSettingAppearsInOutputDumpsOrFiles) {
    const auto dir = freshTempDir("autoplay-secrets");
    writeText(dir / "script.txt", "wait 3\ntap\nwait 20\ndump " + (dir / "dump.json").string() + "\nquit\n");
    const auto r =
        runProgram("zestwick", "--headless --autoplay --levels 3 --ads fill=1 --data-dir " +
                                   (dir / "data").string() + " --script " + (dir / "script.txt").string());
    ASSERT_EQ(r.status, 0) << r.out;
    std::string everything = r.out + readText(dir / "dump.json");
    for (const auto& entry : fs::recursive_directory_iterator(dir / "data"))
        if (entry.is_regular_file()) everything += readText(entry.path());
    for (const std::string& tool :
         {std::string("self-check"), "prefs dump " + (dir / "data" / "prefs.json").string()})
        everything += runProgram("zestwick-tool", tool).out;
    for (const char* secret : {game::BuildSettings::AD_SDK_KEY, game::BuildSettings::PREFS_PASS_PHRASE,
                               game::BuildSettings::REWARD_PASS_KEY})
        EXPECT_EQ(everything.find(secret), std::string::npos) << "a secret build setting is in the output";
}
