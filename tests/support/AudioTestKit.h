// Test helpers for sound: a fresh scene and frame loop, the mixer in its silent mode on SDL's
// dummy driver (nothing is ever heard from a test), and an assets folder of its own holding the
// game's clips (plus a second tune and any extra files a test writes), so tests can add or
// break clips without touching the real assets.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SceneTestKit.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace zwtest {

class AudioTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root =
            std::filesystem::temp_directory_path() / ("zw-audio-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        const std::filesystem::path source = ZW_SOURCE_ASSETS_DIR;
        std::filesystem::create_directories(root / "assets/audio");
        std::filesystem::copy(source / "audio", root / "assets/audio",
                              std::filesystem::copy_options::recursive);
        // A second tune, for changes of music.
        std::filesystem::copy_file(source / "audio/bgm/m_startmenu.ogg",
                                   root / "assets/audio/bgm/m_other.ogg");
        std::filesystem::create_directories(root / "data");
        engine::paths::setAssetsDir((root / "assets").string());
        engine::paths::setDataDir((root / "data").string());
        engine::Resources::clearCache();
        engine::Device::reset();
        engine::Audio::open({.silent = true});
    }
    void TearDown() override {
        engine::Audio::close();
        SceneTest::TearDown();
        engine::Resources::clearCache();
        std::filesystem::remove_all(root);
    }

    // Writes a file under the test's assets folder.
    void writeAsset(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((root / "assets" / relative).parent_path());
        std::ofstream((root / "assets" / relative), std::ios::binary) << bytes;
    }

    // Frames of 1/60 s until `seconds` of game time have passed.
    static void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) frame();
    }

    std::filesystem::path root;
};

}  // namespace zwtest
