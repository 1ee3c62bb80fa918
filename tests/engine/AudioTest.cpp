// Audio sources in the silent mode every test and headless run uses: clip lengths read from
// the real files, playback tracked in game time, and the rules for clips that cannot be read.
// The lengths the sound folders list agree with the decoder's to the last bit, a silent run
// that knows every length from them never loads the mixer, and with sound the device opens at
// the first sound.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "AudioTestKit.h"
#include "engine/Audio.h"
#include "engine/ComponentFactory.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Resources.h"

namespace {

using engine::AudioSource;
using engine::Resources;

class AudioSourceTest : public zwtest::AudioTest {
protected:
    // Makes a source on a node of its own, not yet playing. Looping is set here, ahead of any
    // play(), because a playback keeps the loop setting it started with.
    AudioSource* source(const std::string& clip, bool loop = false) {
        auto* s = engine::Node::create("Voice")->addComponent<AudioSource>();
        s->setClip(Resources::audio(clip));
        s->setLoop(loop);
        return s;
    }
};

TEST_F(AudioSourceTest, ClipLengthsComeFromTheFilesInTheSilentMode) {
    EXPECT_FALSE(engine::Audio::audible());
    struct Case {
        const char* path;
        double seconds;
    };
    // Lengths as the sound list gives them (to its two decimals).
    for (const Case& c :
         {Case{"audio/fx/ev_throw_1", 0.26}, Case{"audio/fx/ev_hit_last", 1.05},
          Case{"audio/fx/ev_shop_random_unlock", 1.50}, Case{"audio/bgm/m_startmenu", 45.71}}) {
        SCOPED_TRACE(c.path);
        // Rounding to two decimals can be off by 0.005 seconds, so the tolerance is set just above
        // that.
        EXPECT_NEAR(engine::Audio::clipLength(Resources::audio(c.path)), c.seconds, 0.006);
    }
}

// Every shipped sound, as the folder's table gives it and as the decoder measures it with the
// table gone: the same double, so timelines and dumps do not depend on which answered.
TEST_F(AudioSourceTest, EveryShippedSoundIsListedWithTheDecodersLength) {
    std::map<std::string, double> listed;
    for (const char* folder : {"audio/fx", "audio/bgm"})
        for (const auto& entry : std::filesystem::directory_iterator(root / "assets" / folder)) {
            const std::filesystem::path& file = entry.path();
            if (file.extension() != ".ogg" || file.stem() == "m_other") continue;  // the kit's copy
            const std::string path = std::string(folder) + "/" + file.stem().string();
            listed[path] = engine::Audio::clipLength(Resources::audio(path));
        }
    ASSERT_EQ(listed.size(), 13u);
    EXPECT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "the lengths came from the mixer, not the tables";

    for (const char* folder : {"audio/fx", "audio/bgm"})
        std::filesystem::remove(root / "assets" / folder / "lengths.txt");
    engine::Audio::open({.silent = true});  // forgets the lengths known
    for (const auto& [path, seconds] : listed) {
        SCOPED_TRACE(path);
        EXPECT_GT(seconds, 0);
        EXPECT_EQ(engine::Audio::clipLength(Resources::audio(path)), seconds);
    }
}

TEST_F(AudioSourceTest, ALengthLineCountsOnlyWhileItsFileHasTheSizeItNames) {
    const auto bytes = std::filesystem::file_size(root / "assets/audio/fx/ev_throw_1.ogg");
    struct Case {
        std::string line;
        double seconds;  // 0: the decoder's (0.26 s)
    };
    for (const Case& c : {Case{"ev_throw_1.ogg 88200 44100 " + std::to_string(bytes), 2.0},
                          Case{"ev_throw_1.ogg 88200 44100 " + std::to_string(bytes + 1), 0},
                          Case{"ev_throw_1.ogg 88200 0 " + std::to_string(bytes), 0},
                          Case{"ev_throw_1.ogg two seconds", 0}}) {
        SCOPED_TRACE(c.line);
        writeAsset("audio/fx/lengths.txt", "# a table\n" + c.line + "\n");
        engine::Audio::open({.silent = true});
        const double length = engine::Audio::clipLength(Resources::audio("audio/fx/ev_throw_1"));
        if (c.seconds > 0)
            EXPECT_EQ(length, c.seconds);
        else
            EXPECT_NEAR(length, 0.26, 0.006);
    }
}

// With sound asked for, nothing is loaded until the first sound, which then opens the device
// and is heard: SDL's disk driver writes what the device plays to a file.
TEST_F(AudioSourceTest, TheDeviceOpensAtTheFirstSoundAndPlaysIt) {
    const std::filesystem::path out = root / "device.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ASSERT_TRUE(engine::Audio::open({.silent = false}));
    EXPECT_FALSE(engine::Audio::audible());
    EXPECT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD), nullptr);

    source("audio/fx/ev_hit_last")->play();
    EXPECT_TRUE(engine::Audio::audible());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the device's own thread writes
    engine::Audio::close();
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::vector<int16_t> pcm(std::filesystem::file_size(out) / sizeof(int16_t));
    std::ifstream(out, std::ios::binary)
        .read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(int16_t)));
    EXPECT_TRUE(std::any_of(pcm.begin(), pcm.end(), [](int16_t v) { return v != 0; }))
        << pcm.size() << " samples, all silent";
}

TEST_F(AudioSourceTest, PlayingEndsWhenTheClipWouldHaveEndedInGameTime) {
    AudioSource* s = source("audio/fx/ev_hit_last");  // 1.05 s
    s->play();
    EXPECT_TRUE(s->isPlaying());
    run(1.0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 1.0, 0.01);
    // 1.1 seconds in all, past the clip's 1.05; the check before it, at 1.0, fell just short of
    // the end.
    run(0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);

    // Slowed game time stretches it: the timeline is the game's, not the mixer thread's.
    engine::FrameLoop::setTimeScale(0.5f);
    // At half speed the 1.05 seconds take 2.1 to play: still going after 2.0, over after 2.2.
    s->play();
    run(2.0);
    EXPECT_TRUE(s->isPlaying());
    run(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndWrapsItsTime) {
    AudioSource* s = source("audio/fx/ev_throw_1", true);  // 0.26 s
    s->play();
    run(1.0);
    EXPECT_TRUE(s->isPlaying());
    // Without wrapping the time would read about 1.0 here. The bound is the clip's 0.26 seconds
    // and a little slack.
    EXPECT_LT(s->time(), 0.27);
    // Looping is taken at play(): turning it off lets the current play run on to the next play.
    s->setLoop(false);
    EXPECT_TRUE(s->isPlaying());
    // This play starts with looping off, so 0.3 seconds are enough to pass the end of the clip.
    s->play();
    run(0.3);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopNewClipAndDisableEndThePlayback) {
    AudioSource* s = source("audio/fx/ev_hit_last");
    s->play();
    s->stop();
    EXPECT_FALSE(s->isPlaying());

    s->play();
    s->setClip(Resources::audio("audio/fx/ev_hit_1"));
    EXPECT_FALSE(s->isPlaying()) << "a new clip replaces what was playing";
    s->play();
    // Code that sets the clip again on a playing source must not cut it off, so setClip has to
    // compare before it stops anything.
    s->setClip(s->clip());
    EXPECT_TRUE(s->isPlaying()) << "the same clip again changes nothing";

    // Switching the node off ends the playback and does not pause it: nothing is left to resume
    // when the node comes back.
    s->node()->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->node()->setActive(true);
    EXPECT_FALSE(s->isPlaying()) << "without playOnAwake nothing starts again";
    // The flag acts whenever the node becomes active, not just the first time, so switching it off
    // and on starts the clip.
    s->setPlayOnAwake(true);
    s->node()->setActive(false);
    s->node()->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsButNotThePlayback) {
    AudioSource* s = source("audio/fx/ev_hit_last", true);
    s->setVolume(0.25f);
    // Playing before the copy is made, so a playback state that was copied along would show up in
    // the checks below.
    s->play();
    engine::Node* copy = s->node()->clone(nullptr);
    auto* c = copy->getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), s->clip());
    EXPECT_FLOAT_EQ(c->volume(), 0.25f);
    EXPECT_TRUE(c->loop());
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndNamesComeFromThePath) {
    AudioSource* s = source("audio/fx/ev_apple_hit_1");
    s->setVolume(1.7f);
    // Exact comparison is right here: a clamped volume is the bound itself, 1 or 0, with no
    // rounding.
    EXPECT_EQ(s->volume(), 1.0f);
    s->setVolume(-2.0f);
    EXPECT_EQ(s->volume(), 0.0f);
    EXPECT_EQ(s->clipName(), "ev_apple_hit_1");
    s->setClip(nullptr);
    EXPECT_EQ(s->clipName(), "");
    s->play();  // no clip: nothing, and no failure
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AClipThatCannotBeReadNeverCountsAsPlaying) {
    // The file exists, so the clip is not null, but it holds no readable sound. The failure has to
    // show as a length of 0, and play() must then leave the source stopped.
    writeAsset("audio/fx/broken.wav", "RIFF....WAVEnot really a sound");
    AudioSource* s = source("audio/fx/broken");
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(engine::Audio::clipLength(s->clip()), 0);
    s->play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheFirstUseWithoutOpenIsSilent) {
    // Closed first, so that play() below is the first use: it has to open the audio by itself, and
    // in the silent mode.
    engine::Audio::close();
    EXPECT_FALSE(engine::Audio::isOpen());
    AudioSource* s = source("audio/fx/ev_hit_1");
    s->play();
    EXPECT_TRUE(engine::Audio::isOpen());
    EXPECT_FALSE(engine::Audio::audible());
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, TemplatesSetTheSourceByName) {
    // The factory finds types by name, so the type is registered before it is asked for.
    engine::Audio::registerType();
    auto made = engine::ComponentFactory::create("AudioSource");
    ASSERT_NE(made, nullptr);
    // The factory hands back a general component pointer; the cast proves which type was really
    // made.
    EXPECT_NE(dynamic_cast<AudioSource*>(made.get()), nullptr);
    EXPECT_EQ(made->typeName(), "AudioSource");
}

}  // namespace
