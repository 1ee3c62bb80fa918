// Headless scenarios of the first run: the demo and the autoplayer, started as a newcomer
// would (no --data-dir), leave the player's home and the temporary directory as they found
// them, and the demo leaves a contact sheet of real, different moments where it says it did.
// Each run gets a scratch HOME, XDG_DATA_HOME, XDG_VIDEOS_DIR and TMPDIR of its own. The demo's
// video goes beside its contact sheet, never into the player's videos folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramResult;

class DemoScenario : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = testing_support::freshTempDir(std::string("demo-") + info->name());
        for (const char* sub : {"home", "xdg", "videos", "tmp", "out"}) fs::create_directories(dir / sub);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with the scratch folders as the user's home, data home and temp directory.
    ProgramResult run(const std::string& args) const {
        const std::string env = "HOME=" + (dir / "home").string() + " XDG_DATA_HOME=" + (dir / "xdg").string() +
                                " XDG_VIDEOS_DIR=" + (dir / "videos").string() +
                                " TMPDIR=" + (dir / "tmp").string() + " ";
        return testing_support::detail::runCommand(env + ZW_BIN_DIR + "/zestwick " + args + " 2>&1");
    }
    // Everything under a folder, for a readable failure.
    static std::vector<std::string> contents(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(folder)) found.push_back(e.path().string());
        return found;
    }
    fs::path dir;
};

// The spread of a region's brightness: near 0 for a blank (one-colour) picture.
double brightnessSpread(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    double sum = 0, sumSq = 0;
    long n = 0;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const Uint8* p = px + y * s->pitch + x * 4;
            const double v = (p[0] + p[1] + p[2]) / 3.0;
            sum += v;
            sumSq += v * v;
            ++n;
        }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sumSq / n - mean * mean));
}

TEST_F(DemoScenario, DemoLeavesThePlayersFoldersEmptyAndAContactSheetOfNineMoments) {
    const fs::path out = dir / "out";
    const auto r = run("--demo --seed 11 --demo-out " + out.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("level 10 "), std::string::npos) << "the ten-level demo played:\n" << r.out;

    // Neither the player's data folder (either way it is found) nor anything else in the home
    // was made, and the temporary play folder and frames are gone.
    EXPECT_TRUE(contents(dir / "home").empty()) << testing::PrintToString(contents(dir / "home"));
    EXPECT_TRUE(contents(dir / "xdg").empty()) << testing::PrintToString(contents(dir / "xdg"));
    EXPECT_TRUE(contents(dir / "videos").empty()) << testing::PrintToString(contents(dir / "videos"));
    EXPECT_TRUE(contents(dir / "tmp").empty()) << testing::PrintToString(contents(dir / "tmp"));

    // The video of the demo: H.264 that a player plays, as long as the play after the menu.
    const fs::path video = out / "demo.mp4";
    ASSERT_TRUE(fs::exists(video)) << r.out;
    EXPECT_NE(r.out.find("demo: video " + video.string()), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(out / ".demo.mp4.part"));
    const auto probe = testing_support::detail::runCommand(
        "ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,pix_fmt,width,height "
        "-show_entries format=duration -of default=noprint_wrappers=1 '" + video.string() + "' 2>&1");
    EXPECT_NE(probe.out.find("codec_name=h264"), std::string::npos) << probe.out;
    EXPECT_NE(probe.out.find("pix_fmt=yuv420p"), std::string::npos) << probe.out;
    EXPECT_NE(probe.out.find("width=360"), std::string::npos) << probe.out;
    const auto at = probe.out.find("duration=");
    ASSERT_NE(at, std::string::npos) << probe.out;
    EXPECT_GT(std::stod(probe.out.substr(at + 9)), 20.0) << "ten levels played on video";

    const fs::path sheet = out / "demo-contact-sheet.png";
    ASSERT_TRUE(fs::exists(sheet)) << r.out;
    EXPECT_NE(r.out.find("demo: contact sheet (9 moments) " + sheet.string()), std::string::npos) << r.out;

    SDL_Surface* raw = IMG_Load(sheet.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_LT(s->w, s->h) << "three portrait frames a row";
    EXPECT_GT(brightnessSpread(s, 0, 0, s->w, s->h), 20.0) << "the sheet is blank";
    // Every ninth of the sheet holds a picture of its own, not an empty cell.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int x0 = s->w * col / 3, x1 = s->w * (col + 1) / 3;
            const int y0 = s->h * row / 3, y1 = s->h * (row + 1) / 3;
            EXPECT_GT(brightnessSpread(s, x0, y0, x1, y1), 15.0) << "cell " << row << "," << col << " is blank";
        }
    SDL_FreeSurface(s);
}

TEST_F(DemoScenario, AutoplayWithoutADataFolderPlaysInATemporaryOneAndSaysSo) {
    const auto r = run("--headless --autoplay --levels 2 --seed 3");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("autoplay plays in a temporary data folder"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 2 "), std::string::npos) << r.out;
    EXPECT_TRUE(contents(dir / "home").empty()) << testing::PrintToString(contents(dir / "home"));
    EXPECT_TRUE(contents(dir / "xdg").empty()) << testing::PrintToString(contents(dir / "xdg"));
    EXPECT_TRUE(contents(dir / "tmp").empty()) << testing::PrintToString(contents(dir / "tmp"));
}

TEST_F(DemoScenario, AGivenDataFolderIsKeptWithWhatTheDemoPlayed) {
    const fs::path data = dir / "kept";
    const auto r = run("--demo --levels 1 --seed 3 --data-dir " + data.string() + " --demo-out " +
                       (dir / "out").string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("temporary data folder"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(data / "prefs.json")) << testing::PrintToString(contents(dir));
    EXPECT_FALSE(fs::exists(data / "recordings")) << "the demo's video stays in its own folder";
    EXPECT_TRUE(fs::exists(dir / "out" / "demo.mp4")) << r.out;
    EXPECT_TRUE(contents(dir / "home").empty()) << testing::PrintToString(contents(dir / "home"));
    EXPECT_TRUE(fs::exists(dir / "out" / "demo-contact-sheet.png")) << r.out;
}

}  // namespace
