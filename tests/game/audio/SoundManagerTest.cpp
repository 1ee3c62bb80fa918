// The sound manager: the music cross-fade, the effect pool, the switches and what the state
// dump shows, on the silent mixer with the game's own clips.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioTestKit.h"
#include "audio/SoundManager.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Device.h"
#include "engine/Preferences.h"

namespace {

using engine::AudioSource;
using game::SoundManager;
using game::UserData;

// Stored preferences, user data and the manager itself are shared state, so SetUp clears them all.
// No manager is made there: each test picks its pool size and may store switches first, and one
// test runs without any.
class SoundManagerTest : public zwtest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        engine::Preferences::reload();
        UserData::resetForTests();
        SoundManager::ResetForTests();
        engine::automation::reset();
    }
    void TearDown() override {
        engine::Preferences::reload();
        AudioTest::TearDown();
    }

    // Init reads the stored switches, so a test that wants other values has to store them before
    // calling this. effectSources is the size of the effect pool, m->Ses.
    SoundManager* make(int effectSources = 3) {
        SoundManager* m = SoundManager::Create(nullptr, effectSources);
        SoundManager::Init();
        return m;
    }
    // Takes a fresh dump on each call, so two calls in one test show the state at two moments.
    static nlohmann::json dump() {
        nlohmann::json out = nlohmann::json::object();
        engine::automation::fillDump(out);
        return out;
    }
    // Lists the volumes in pool order, so one comparison covers every source, idle ones included.
    static std::vector<float> effectVolumes(const SoundManager* m) {
        std::vector<float> v;
        for (const AudioSource* s : m->Ses) v.push_back(s->volume());
        return v;
    }
};

// ---- music ----------------------------------------------------------------------------------

TEST_F(SoundManagerTest, TheFirstTuneStartsHalfASecondAfterItIsAskedForAndFadesIn) {
    // Even with nothing playing, the half-second fade-out runs first. A ttzo of zero or more means
    // the fade-out is under way and a negative one that it is not; ttzi does the same for the
    // fade-in. nowBGM changes at once, long before the clip does.
    SoundManager* m = make();
    SoundManager::playBGM("m_startmenu");
    EXPECT_EQ(m->nowBGM, "m_startmenu");
    EXPECT_EQ(m->ttzo, 0);
    run(0.45);
    EXPECT_FALSE(m->BGM->isPlaying());
    run(0.1);  // the fade-out ends in this stretch: the tune starts in that same frame
    ASSERT_TRUE(m->BGM->isPlaying());
    EXPECT_EQ(m->BGM->clipName(), "m_startmenu");
    EXPECT_LT(m->ttzo, 0);
    EXPECT_GE(m->ttzi, 0);
    EXPECT_LT(m->BGM->volume(), 0.25f) << "fading in from silence";
    // This brings the total to 1.05 seconds, just past the half second of fade-out and the half
    // second of fade-in.
    run(0.5);
    EXPECT_LT(m->ttzi, 0);
    EXPECT_FLOAT_EQ(m->BGM->volume(), 1.0f);
}

// The volume moves by 2 a second. At 60 frames a second the two runs below take 15 and 12 frames,
// and the two single frames make 29. The 30th reaches half a second, where the tunes change over.
TEST_F(SoundManagerTest, AChangeOfTuneFadesTheOldOneOutThenTheNewOneIn) {
    SoundManager* m = make();
    SoundManager::playBGM("m_startmenu");
    run(1.2);
    SoundManager::playBGM("m_other");
    run(0.25);
    // Half way out: volume 1 - 2 x 0.25.
    EXPECT_NEAR(m->BGM->volume(), 0.5f, 0.04f);
    EXPECT_EQ(m->BGM->clipName(), "m_startmenu");
    run(0.2);
    // After 0.45 seconds the volume should be about 1 - 2 x 0.45 = 0.1.
    EXPECT_LT(m->BGM->volume(), 0.15f);
    frame();
    frame();  // 29 frames: still the old tune, nearly silent
    EXPECT_EQ(m->BGM->clipName(), "m_startmenu");
    frame();  // the fade-out ends: the new tune starts in this very frame
    EXPECT_EQ(m->BGM->clipName(), "m_other");
    EXPECT_TRUE(m->BGM->isPlaying());
    // The new tune has already had one frame of its fade-in: 2 x 1/60, about 0.033.
    EXPECT_NEAR(m->BGM->volume(), 2.0f / 60, 0.005f);
    run(0.25);
    EXPECT_NEAR(m->BGM->volume(), 0.5f, 0.05f) << "half way in";
    run(0.3);
    EXPECT_FLOAT_EQ(m->BGM->volume(), 1.0f);
    // The fades scale with the music switch's volume: muted music stays silent throughout.
    SoundManager::ChangeSoundSwitch(false);
    SoundManager::playBGM("m_startmenu");
    // 70 frames are about 1.17 seconds, enough to cover both fades and the change of clip between
    // them.
    for (int i = 0; i < 70; ++i) {
        frame();
        ASSERT_EQ(m->BGM->volume(), 0.0f);
    }
    EXPECT_TRUE(m->BGM->isPlaying());
}

TEST_F(SoundManagerTest, TheSameTuneOrAMissingOneChangesNothing) {
    SoundManager* m = make();
    SoundManager::playBGM("m_startmenu");
    run(1.5);
    const double t = m->BGM->time();
    SoundManager::playBGM("m_startmenu");
    EXPECT_LT(m->ttzo, 0) << "no fade for the tune already playing";
    run(0.2);
    // The tolerance of 0.02 seconds is a little more than one frame; a restart would put the time
    // near 0.2 instead.
    EXPECT_NEAR(m->BGM->time(), t + 0.2, 0.02) << "not restarted";

    // A name without a clip is turned down before any state changes: nowBGM stays and no fade-out
    // starts, so the current tune plays on.
    SoundManager::playBGM("no_such_tune");
    EXPECT_EQ(m->nowBGM, "m_startmenu");
    EXPECT_LT(m->ttzo, 0);
    EXPECT_TRUE(m->BGM->isPlaying());
}

// Unlike a change of tune, "null" stops the music at once, without a fade, and lets go of the
// clip. Asking for it again must not start a fade-out either.
TEST_F(SoundManagerTest, NullStopsTheMusicAndIsRemembered) {
    SoundManager* m = make();
    SoundManager::playBGM("m_startmenu");
    run(1.2);
    SoundManager::playBGM("null");
    EXPECT_FALSE(m->BGM->isPlaying());
    EXPECT_EQ(m->BGM->clip(), nullptr);
    EXPECT_EQ(m->nowBGM, "null");
    SoundManager::playBGM("null");
    EXPECT_EQ(m->nowBGM, "null");
    EXPECT_LT(m->ttzo, 0);
    // Upper case and the empty name mean the same.
    SoundManager::playBGM("m_startmenu");
    run(1.0);
    SoundManager::playBGM("NULL");
    EXPECT_FALSE(m->BGM->isPlaying());
    SoundManager::playBGM("");
    EXPECT_EQ(m->nowBGM, "");
}

TEST_F(SoundManagerTest, NullWhileATuneWaitsForItsFadeOutKeepsTheMusicOff) {
    SoundManager* m = make();
    SoundManager::playBGM("m_startmenu");
    run(0.2);
    SoundManager::playBGM("null");
    run(1.0);
    EXPECT_FALSE(m->BGM->isPlaying());
    EXPECT_EQ(dump()["music"], nullptr);
}

// ---- effects --------------------------------------------------------------------------------

TEST_F(SoundManagerTest, EffectsTakeTheFirstFreeSourceAndCutTheFirstWhenAllAreBusy) {
    // With two sources the steps are easy to follow: the first two sounds fill them, the third
    // takes the one that has become free, and the fourth finds none and cuts Ses[0].
    SoundManager* m = make(2);
    AudioSource* first = m->Ses[0];
    AudioSource* second = m->Ses[1];
    SoundManager::playSound("ev_shop_random_unlock");  // 1.5 s
    SoundManager::playSound("fx_button");              // 0.12 s
    EXPECT_EQ(first->clipName(), "ev_shop_random_unlock");
    EXPECT_EQ(second->clipName(), "fx_button");

    // 0.2 seconds is longer than the 0.12 of the button sound and far shorter than the 1.5 of the
    // unlock, so just the second source is free.
    run(0.2);  // the button sound is over: its source is free again
    SoundManager::playSound("ev_hit_1");
    EXPECT_EQ(first->clipName(), "ev_shop_random_unlock");
    EXPECT_EQ(second->clipName(), "ev_hit_1");

    SoundManager::playSound("ev_knife_hit_1");  // both busy
    EXPECT_EQ(first->clipName(), "ev_knife_hit_1");
    EXPECT_NEAR(first->time(), 0, 1e-6) << "started over on the first source";
    EXPECT_EQ(second->clipName(), "ev_hit_1");
}

TEST_F(SoundManagerTest, AMissingEffectPlaysNothingAndIsNotListed) {
    // With a single source, a missing sound that claimed one would cut the sound already playing.
    // Finding that sound still there shows the name is checked first.
    SoundManager* m = make(1);
    SoundManager::playSound("ev_throw_1");
    SoundManager::playSound("no_such_sound");
    EXPECT_EQ(m->Ses[0]->clipName(), "ev_throw_1");
    EXPECT_TRUE(m->Ses[0]->isPlaying());
    EXPECT_EQ(SoundManager::PlayedSounds(), std::vector<std::string>{"ev_throw_1"});
}

TEST_F(SoundManagerTest, StopSoundStopsEverySourceOfThatNameOnly) {
    // No frame runs between the calls, so the three sounds are all still playing and sit on
    // sources 0, 1 and 2.
    SoundManager* m = make(3);
    SoundManager::playSound("ev_hit_last");
    SoundManager::playSound("ev_hit_last");
    SoundManager::playSound("ev_shop_random_unlock");
    SoundManager::stopSound("ev_hit_last");
    EXPECT_FALSE(m->Ses[0]->isPlaying());
    EXPECT_FALSE(m->Ses[1]->isPlaying());
    EXPECT_TRUE(m->Ses[2]->isPlaying());
}

// make() is left out on purpose here. The calls must do nothing audible, yet the sound switch
// still changes and can be read back.
TEST_F(SoundManagerTest, WithoutAManagerNothingPlaysAndNothingFails) {
    SoundManager::playSound("ev_throw_1");
    SoundManager::playBGM("m_startmenu");
    SoundManager::stopSound("ev_throw_1");
    SoundManager::ChangeSoundSwitch(false);
    EXPECT_TRUE(SoundManager::PlayedSounds().empty());
    EXPECT_FALSE(SoundManager::GetSoundSwitch());
}

// ---- switches -------------------------------------------------------------------------------

TEST_F(SoundManagerTest, MutedEffectsStillPlayAndComeBackAtOnce) {
    SoundManager* m = make(3);
    SoundManager::ChangeSoundSwitch();
    EXPECT_FALSE(SoundManager::GetSoundSwitch());
    EXPECT_FALSE(UserData::getUserSoundSwitch()) << "stored";
    SoundManager::playSound("ev_hit_last");
    EXPECT_TRUE(m->Ses[0]->isPlaying());
    EXPECT_EQ(effectVolumes(m), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(m->BGM->volume(), 0.0f);

    run(0.3);
    SoundManager::ChangeSoundSwitch();
    EXPECT_EQ(effectVolumes(m), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(m->BGM->volume(), 1.0f);
    EXPECT_TRUE(m->Ses[0]->isPlaying()) << "the sound goes on where it was";
    EXPECT_TRUE(UserData::getUserSoundSwitch());
}

// The flips come in pairs, so each part starts from "on" and a volume of zero can be put down to
// the one switch just changed.
TEST_F(SoundManagerTest, EachSwitchMutesItsOwnPartAndTheTemporaryOneIsNotStored) {
    SoundManager* m = make(2);
    SoundManager::ChangeSESwitch();
    EXPECT_EQ(effectVolumes(m), (std::vector<float>{0, 0}));
    EXPECT_EQ(m->BGM->volume(), 1.0f);
    EXPECT_FALSE(UserData::getUserSESwitch());
    SoundManager::ChangeSESwitch();
    SoundManager::ChangeBGMSwitch();
    EXPECT_EQ(effectVolumes(m), (std::vector<float>{1, 1}));
    EXPECT_EQ(m->BGM->volume(), 0.0f);
    EXPECT_FALSE(UserData::getUserBGMSwitch());
    SoundManager::ChangeBGMSwitch();

    SoundManager::ChangeSoundSwitchTemp(false);
    EXPECT_EQ(effectVolumes(m), (std::vector<float>{0, 0}));
    EXPECT_TRUE(UserData::getUserSoundSwitch()) << "a temporary mute is not stored";
    // The stored switch was on all along. Passing true must still bring the volumes back, so
    // returning early because the stored value is unchanged would leave the effects mute.
    SoundManager::ChangeSoundSwitch(true);
    EXPECT_EQ(effectVolumes(m), (std::vector<float>{1, 1}));
}

TEST_F(SoundManagerTest, InitReadsTheStoredSwitchesAndOnlyOneMeansOn) {
    // These have to be written before make(), because Init is what reads them. The 2 shows that a
    // non-zero value other than 1 counts as off.
    game::CodePlayerPrefs::SetInt(std::string(game::StoredKeys::soundSwitch.name), 2);
    game::CodePlayerPrefs::SetInt(std::string(game::StoredKeys::vibrationSwitch.name), 0);
    SoundManager* m = make(2);
    EXPECT_FALSE(SoundManager::GetSoundSwitch());
    EXPECT_TRUE(SoundManager::GetSESwitch());
    EXPECT_TRUE(SoundManager::GetBGMSwitch());
    EXPECT_FALSE(SoundManager::GetVibrationSwitch());
    // The effect and music switches are on, but the general one is off and silences both.
    EXPECT_EQ(effectVolumes(m), (std::vector<float>{0, 0}));
    EXPECT_EQ(m->BGM->volume(), 0.0f);
}

TEST_F(SoundManagerTest, VibrationFollowsItsSwitch) {
    make(1);
    SoundManager::PlayVibration();
    // The count is compared as an absolute number, so it has to start from zero in each test. The
    // second check stays at 1 because a call with the switch off must not reach the device.
    EXPECT_EQ(engine::Device::vibrationCount(), 1);
    SoundManager::ChangeVibrationSwitch();
    EXPECT_FALSE(UserData::getUserVibrationSwitch());
    SoundManager::PlayVibration();
    EXPECT_EQ(engine::Device::vibrationCount(), 1);
    SoundManager::ChangeVibrationSwitch();
    SoundManager::PlayVibration();
    EXPECT_EQ(engine::Device::vibrationCount(), 2);
}

// ---- state dump -----------------------------------------------------------------------------

TEST_F(SoundManagerTest, TheDumpListsTheEffectsPlayedAndTheTuneHeard) {
    make(1);
    EXPECT_EQ(dump()["music"], nullptr);
    SoundManager::playBGM("m_startmenu");
    SoundManager::playSound("ev_throw_1");
    SoundManager::playSound("ev_hit_1");
    // nowBGM already holds the name here; the dump goes by what is playing, and the first tune
    // starts only after half a second.
    EXPECT_EQ(dump()["music"], nullptr) << "nothing heard during the first fade";
    run(0.6);
    SoundManager::playSound("ev_throw_1");
    SoundManager::PlayVibration();
    const nlohmann::json d = dump();
    EXPECT_EQ(d["music"], "m_startmenu");
    // Names are listed in the order played, with repeats. There is one source, so a later effect
    // may cut an earlier one, but the name stays in the list.
    EXPECT_EQ(d["sounds"], (nlohmann::json{"ev_throw_1", "ev_hit_1", "ev_throw_1"}));
    EXPECT_EQ(d["vibrations"], 1);
}

}  // namespace

// An endless autoplay plays a few effects every level; the list the dump shows must not grow
// with them. It keeps the newest names, in order.
TEST_F(SoundManagerTest, ThePlayedListStaysBoundedAndKeepsTheNewestNames) {
    make(1);
    // The extra 3 keeps the total off a multiple of the limit, so the end does not fall exactly on
    // a full list. It also makes the last index even and the one before it odd: the list should
    // end with "ev_hit_1", "ev_throw_1".
    const size_t total = SoundManager::kPlayedKept * 40 + 3;
    for (size_t i = 0; i < total; ++i) SoundManager::playSound(i % 2 ? "ev_hit_1" : "ev_throw_1");
    const auto& played = SoundManager::PlayedSounds();
    EXPECT_LE(played.size(), SoundManager::kPlayedKept);
    // The lower bound leaves room for dropping old names in batches, up to half the list at a
    // time, rather than one by one.
    EXPECT_GE(played.size(), SoundManager::kPlayedKept / 2);
    EXPECT_EQ(played.back(), (total - 1) % 2 ? "ev_hit_1" : "ev_throw_1");
    EXPECT_EQ(played[played.size() - 2], (total - 2) % 2 ? "ev_hit_1" : "ev_throw_1");
}
