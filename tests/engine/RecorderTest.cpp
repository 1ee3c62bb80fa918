// The screen recorder without a display: pictures handed over as the frame loop runs, the
// refusals (no such encoder, a folder that cannot be written), a picture size that changes
// mid-recording (letterboxed in the first size), the folder keeping its 20 newest recordings
// and sparing what another program writes, the player reading a recording back and refusing
// what is not one, nothing broken left when a recording fails, and a full disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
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

TEST_F(RecorderTest, ARecordingThatCannotBeWrittenIsRefusedAtStartAndLeavesNoFileBehind) {
    // A folder where the recording's temporary file should go.
    const fs::path file = dir / "videos" / "broken.mp4";
    fs::create_directories(file.parent_path());
    fs::create_directories(file.parent_path() / ".broken.mp4.part");
    EXPECT_FALSE(Recorder::start(file.string(), true));
    EXPECT_NE(Recorder::lastError().find("Is a directory"), std::string::npos) << Recorder::lastError();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Recorder::lastFile().empty());
    EXPECT_EQ(Recorder::state(), Recorder::State::Idle);
}

// The finished file cannot go where it was asked to: the reason is the move's own.
TEST_F(RecorderTest, AFinishedFileThatCannotBeMovedSaysWhy) {
    ASSERT_TRUE(Recorder::start((dir / "take.mp4").string(), false));
    run(10, 64, 64);
    Recorder::stop((dir / "no such folder" / "take.mp4").string());
    EXPECT_FALSE(Recorder::waitFinished());
    EXPECT_NE(Recorder::lastError().find("No such file or directory"), std::string::npos) << Recorder::lastError();
    EXPECT_FALSE(fs::exists(dir / ".take.mp4.part"));
}

// Another program sharing the folder holds the lock of the part file it writes; a part file
// nobody holds was left by a run that died, wherever it recorded.
TEST_F(RecorderTest, LeftoverCleanupRemovesOnlyPartFilesNoRunningProgramWrites) {
    const fs::path folder = Recorder::folder();
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(folder);
    fs::create_directories(elsewhere);
    const fs::path live = folder / ".2025-02-01 10-00-00.mp4.part";
    const fs::path dead = folder / ".2025-02-01 09-00-00.mp4.part";
    const fs::path deadElsewhere = elsewhere / ".v.mp4.part";
    for (const fs::path& p : {live, dead, deadElsewhere}) std::ofstream(p) << "partial";
    const int held = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(Recorder::prepare());
    EXPECT_TRUE(fs::exists(live)) << "another program is writing it";
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(deadElsewhere)) << "not this folder";

    // The next recording in that other folder takes its leftover away.
    ASSERT_TRUE(Recorder::start((elsewhere / "w.mp4").string(), false));
    EXPECT_FALSE(fs::exists(deadElsewhere));
    EXPECT_TRUE(fs::exists(elsewhere / ".w.mp4.part"));
    // And our own part file is locked while it is written: a second program would spare it.
    const int probe = ::open((elsewhere / ".w.mp4.part").c_str(), O_RDONLY);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
    ::close(probe);
    run(10, 64, 64);
    Recorder::stop();
    EXPECT_TRUE(Recorder::waitFinished()) << Recorder::lastError();
    ::close(held);
}

// A small file system that the recording fills: the recorder gives up at once and frees what
// it wrote, so the player's store can still be written while the game goes on.
TEST_F(RecorderTest, AFullDiskEndsTheRecordingAtOnceAndFreesItsPartialFile) {
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=3m") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    engine::RecorderDef def = Recorder::settings();
    def.minFreeBytes = 1 << 20;
    Recorder::configure(def);
    ASSERT_TRUE(Recorder::start((disk / "big.mp4").string(), false));
    // Noise does not compress: a few seconds of it fill 3 MB.
    uint32_t seed = 1;
    int frames = 0;
    for (; frames < 60 * 60 && Recorder::state() == Recorder::State::Recording; ++frames) {
        engine::FrameLoop::step(1.0f / 60);
        Recorder::submitFrame(320, 320, [&](uint8_t* bgra) {
            for (int p = 0; p < 320 * 320 * 4; ++p)
                bgra[p] = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
            return true;
        });
    }
    // The game's frames go on meanwhile: a second of them is all the worker may take.
    for (int i = 0; i < 100 && Recorder::state() != Recorder::State::Idle; ++i) {
        engine::FrameLoop::step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Recorder::State state = Recorder::state();
    std::error_code ec;
    const bool partLeft = fs::exists(disk / ".big.mp4.part", ec);
    struct statvfs vfs {};
    ::statvfs(disk.c_str(), &vfs);
    const uint64_t freeBytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    // The store's next write.
    bool stored = false;
    {
        std::ofstream store(disk / "prefs.json", std::ios::binary);
        store << std::string(256 << 10, 'x');
        store.flush();
        stored = static_cast<bool>(store);
    }
    Recorder::reset();
    ::umount(disk.c_str());
    EXPECT_EQ(state, Recorder::State::Idle) << "still recording after " << frames << " frames";
    EXPECT_FALSE(Recorder::lastSucceeded());
    EXPECT_FALSE(partLeft);
    EXPECT_GT(freeBytes, 2u << 20);
    EXPECT_TRUE(stored);
}

// Only an MP4 of sane size is opened; nothing makes open() wait.
TEST_F(RecorderTest, ThePlayerOpensOnlyMp4FilesOfSaneSizeAndNeverWaits) {
    const fs::path wide = dir / "wide.mp4";
    engine::RecorderDef def = Recorder::settings();
    def.maxWidth = 8192;
    Recorder::configure(def);
    ASSERT_TRUE(Recorder::start(wide.string(), false));
    run(4, 4100, 64);
    Recorder::stop();
    ASSERT_TRUE(Recorder::waitFinished()) << Recorder::lastError();

    const fs::path small = dir / "small.mp4";
    ASSERT_TRUE(Recorder::start(small.string(), false));
    run(20, 64, 64);
    Recorder::stop();
    ASSERT_TRUE(Recorder::waitFinished()) << Recorder::lastError();
    const fs::path playlist = dir / "list.mp4", concat = dir / "concat.mp4", fifo = dir / "fifo.mp4";
    std::ofstream(playlist) << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n"
                            << small.string() << "\n#EXT-X-ENDLIST\n";
    std::ofstream(concat) << "ffconcat version 1.0\nfile '" << small.string() << "'\n";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        const char* what;
        fs::path file;
    } cases[] = {
        {"more than 4096 wide", wide}, {"an HLS playlist", playlist}, {"an ffconcat list", concat},
        {"a FIFO", fifo},              {"a device", "/dev/zero"},      {"a folder", dir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::VideoPlayer player("test");
        std::string error;
        auto opening = std::async(std::launch::async, [&] { return player.open(c.file.string(), error); });
        if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "open() hangs";
            const int unblock = ::open(c.file.c_str(), O_RDWR);  // lets a FIFO's reader go
            opening.wait();
            ::close(unblock);
            continue;
        }
        EXPECT_FALSE(opening.get());
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(player.width(), 0);
    }
    engine::VideoPlayer player("test");
    std::string error;
    EXPECT_TRUE(player.open(small.string(), error)) << error;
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
