// window.ini, the window's own setting: read as meant from a file edited anywhere, and never a
// hang or a wrong answer from something that is not a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "RunProgram.h"
#include "WindowSettings.h"

using namespace testing_support;
namespace fs = std::filesystem;
using app::window_settings::readFullscreen;
using app::window_settings::writeFullscreen;

TEST(WindowSettings, FullscreenReadsFromAnyLineEndingAndNothingElse) {
    const auto dir = freshTempDir("window-ini");
    const fs::path file = dir / "window.ini";
    const struct {
        const char* text;
        bool fullscreen;
    } cases[] = {
        {"fullscreen=1\n", true},
        {"# comment\r\nfullscreen=1\r\n", true},
        {"fullscreen=1", true},
        {"fullscreen=0\r\n", false},
        {"fullscreen=10\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        writeText(file, c.text);
        EXPECT_EQ(readFullscreen(file), c.fullscreen) << c.text;
    }
    EXPECT_FALSE(readFullscreen(dir / "missing.ini"));
    for (bool on : {true, false}) {
        ASSERT_TRUE(writeFullscreen(file, on));
        EXPECT_EQ(readFullscreen(file), on);
    }
}

TEST(WindowSettings, AFileThatIsNotRegularIsIgnored) {
    const auto dir = freshTempDir("window-ini-odd");
    const fs::path file = dir / "window.ini";
    fs::create_symlink("/dev/zero", file);
    EXPECT_FALSE(readFullscreen(file)) << "a link to /dev/zero reads as nothing, and ends";
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(readFullscreen(file)) << "a FIFO nobody writes to does not hang the start";
    fs::remove(file);
    fs::create_directories(file);
    EXPECT_FALSE(readFullscreen(file));
    // A link to a real file is followed.
    fs::remove(file);
    writeText(dir / "real.ini", "fullscreen=1\n");
    fs::create_symlink(dir / "real.ini", file);
    EXPECT_TRUE(readFullscreen(file));
}
