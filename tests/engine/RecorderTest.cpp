// The screen recorder without a display: pictures handed over as the frame loop runs, the
// refusals (no such encoder, a folder that cannot be written), a picture size that changes
// mid-recording (letterboxed in the first size), the folder keeping its 20 newest recordings,
// the player reading a recording back, and nothing broken left when a recording fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "RunProgram.h"
#include "engine/FrameLoop.h"
#include "engine/LivePicture.h"
#include "engine/Recorder.h"
#include "engine/VideoPlayer.h"

namespace {

namespace fs = std::filesystem;
using engine::Recorder;

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FrameLoop::reset();
        Recorder::reset();
        dir = testing_support::freshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::RecorderDef def;
        def.folder = (dir / "videos").string();
        def.waitWhenFull = true;
        Recorder::configure(def);
    }
    void TearDown() override {
        Recorder::reset();
        fs::remove_all(dir);
    }
    // Runs `frames` frames at 60 fps, handing over a picture of the given size and colour when due.
    void run(int frames, int w, int h, uint8_t shade = 128) {
        for (int i = 0; i < frames; ++i) {
            engine::FrameLoop::step(1.0f / 60);
            Recorder::submitFrame(w, h, [&](uint8_t* bgra) {
                for (int p = 0; p < w * h; ++p) {
                    bgra[p * 4 + 0] = shade;
                    bgra[p * 4 + 1] = static_cast<uint8_t>(p % w);
                    bgra[p * 4 + 2] = 200;
                    bgra[p * 4 + 3] = 255;
                }
                return true;
            });
        }
    }
    fs::path dir;
};

TEST_F(RecorderTest, RefusesWithoutTheEncoderOrAWritableFolderAndSaysWhy) {
    struct Case {
        const char* name;
        std::string encoder;
        bool lockFolder;
        Recorder::Problem problem;
    } cases[] = {
        {"no such encoder", "no-such-h264", false, Recorder::Problem::NoEncoder},
        {"read-only folder", "", true, Recorder::Problem::Folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RecorderDef def = Recorder::settings();
        def.encoder = c.encoder;
        def.folder = (dir / c.name).string();
        Recorder::configure(def);
        if (c.lockFolder) {
            fs::create_directories(def.folder);
            ::chmod(def.folder.c_str(), 0500);
        }
        // root writes anywhere: a read-only folder refuses only other users.
        if (c.lockFolder && ::geteuid() == 0) {
            ::chmod(def.folder.c_str(), 0700);
            fs::remove_all(def.folder);
            // A file where the folder should be cannot become one.
            std::ofstream(def.folder) << "in the way";
        }
        EXPECT_FALSE(Recorder::prepare());
        EXPECT_FALSE(Recorder::start());
        EXPECT_EQ(Recorder::lastProblem(), c.problem);
        EXPECT_FALSE(Recorder::lastError().empty());
        EXPECT_EQ(Recorder::state(), Recorder::State::Idle);
    }
}

TEST_F(RecorderTest, APictureSizeChangeMidRecordingKeepsTheFirstSizeLetterboxed) {
    const fs::path file = dir / "resized.mp4";
    ASSERT_TRUE(Recorder::start(file.string(), false));
    run(30, 360, 640);
    run(30, 640, 360);  // the window turned wide
    Recorder::stop();
    ASSERT_TRUE(Recorder::waitFinished()) << Recorder::lastError();
    EXPECT_EQ(Recorder::stats().framesTaken, 30u);

    engine::VideoPlayer player("test");
    std::string error;
    ASSERT_TRUE(player.open(file.string(), error)) << error;
    EXPECT_EQ(player.width(), 360);
    EXPECT_EQ(player.height(), 640);
    EXPECT_NEAR(player.duration(), 1.0, 1.0 / 30 + 0.01);
    player.play();
    player.update(0.9);
    // The last pictures are the wide ones: black bars above and below, the picture in the middle.
    const auto* pic = engine::live_pictures::find(player.spriteName());
    ASSERT_NE(pic, nullptr);
    auto lum = [&](int x, int y) {
        const uint8_t* p = &pic->bgra[(static_cast<size_t>(y) * pic->width + x) * 4];
        return (p[0] + p[1] + p[2]) / 3;
    };
    EXPECT_LT(lum(180, 20), 20) << "bar above";
    EXPECT_LT(lum(180, 620), 20) << "bar below";
    EXPECT_GT(lum(180, 320), 60) << "picture in the middle";
}

TEST_F(RecorderTest, TheFolderKeepsTheTwentyNewestDatedRecordingsAndNothingElseGoes) {
    const fs::path folder = Recorder::folder();
    fs::create_directories(folder);
    for (int i = 0; i < 22; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2025-01-%02d 10-00-00.mp4", i + 1);
        std::ofstream(folder / name) << "old";
    }
    std::ofstream(folder / "my holiday.mp4") << "not ours";
    std::ofstream(folder / ".2025-02-01 10-00-00.mp4.part") << "a crash left this";
    ASSERT_TRUE(Recorder::prepare());
    EXPECT_FALSE(fs::exists(folder / ".2025-02-01 10-00-00.mp4.part"));
    ASSERT_TRUE(Recorder::start());
    run(10, 64, 64);
    Recorder::stop();
    ASSERT_TRUE(Recorder::waitFinished()) << Recorder::lastError();
    const fs::path made = Recorder::lastFile();
    EXPECT_EQ(made.parent_path(), folder);
    int dated = 0;
    for (const auto& e : fs::directory_iterator(folder)) dated += e.path().filename() != "my holiday.mp4";
    EXPECT_EQ(dated, 20);
    EXPECT_TRUE(fs::exists(folder / "my holiday.mp4"));
    EXPECT_FALSE(fs::exists(folder / "2025-01-01 10-00-00.mp4"));
    EXPECT_FALSE(fs::exists(folder / "2025-01-03 10-00-00.mp4"));
    EXPECT_TRUE(fs::exists(folder / "2025-01-04 10-00-00.mp4"));
    EXPECT_TRUE(fs::exists(made));
    EXPECT_TRUE(Recorder::discard(made.string()));
    EXPECT_FALSE(fs::exists(made));
    EXPECT_FALSE(Recorder::discard((dir / "elsewhere.mp4").string())) << "only the recorder's own files";
}

TEST_F(RecorderTest, ARecordingThatFailsLeavesNoFileBehind) {
    // A target that cannot be created: the folder holds a file where the recording should go
    // to be written under its temporary name.
    const fs::path file = dir / "videos" / "broken.mp4";
    fs::create_directories(file.parent_path());
    fs::create_directories(file.parent_path() / ".broken.mp4.part");  // a folder in the way
    ASSERT_TRUE(Recorder::start(file.string(), true));
    run(20, 64, 64);
    Recorder::stop();
    EXPECT_FALSE(Recorder::waitFinished());
    EXPECT_NE(Recorder::lastError().find("cannot"), std::string::npos) << Recorder::lastError();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Recorder::lastFile().empty());
    EXPECT_EQ(Recorder::state(), Recorder::State::Idle);
}

TEST_F(RecorderTest, WithoutWaitingAFullQueueDropsPicturesAndCountsThem) {
    engine::RecorderDef def = Recorder::settings();
    def.waitWhenFull = false;
    def.queueFrames = 1;
    Recorder::configure(def);
    ASSERT_TRUE(Recorder::start((dir / "busy.mp4").string(), false));
    run(240, 720, 1280);  // far more than an encoder keeps up with when nothing waits
    const engine::RecorderStats stats = Recorder::stats();
    Recorder::stop();
    ASSERT_TRUE(Recorder::waitFinished()) << Recorder::lastError();
    EXPECT_EQ(stats.framesTaken + stats.framesDropped, 120u);
}

}  // namespace
