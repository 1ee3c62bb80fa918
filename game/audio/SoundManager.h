// SoundManager: the one music track with its cross-fade, a small pool of effect sources, the
// player's sound, effect, music and vibration switches, and the device's vibration.
//   Lives once in the scene; awake makes it the static Instance and adds the "sounds" (the
//   latest effect names played, in order, at most kPlayedKept), "music" (the tune on the music source while it plays, else null),
//   "vibrations" (count) and "audio" (the music volume; each effect source's clip, playing flag
//   and volume) sections to the state dump. It needs its music source (BGM) and at least one
//   effect source (Ses) set in the scene or by Create().
//   update, every frame: advances the music fades. A change of tune fades the old one out over
//   0.5 s, then starts the new one and fades it in over 0.5 s, so the first tune of a run is
//   heard 0.5 s after it is asked for.
//   Muting works by volume only: effects and music keep playing at volume 0, so turning the
//   sound back on is heard at once, in the middle of what is playing.
//   The switches persist through UserData (1 = on); Init() reads them at start-up.
// The static entry points need the Instance for anything that plays; without one they log and
// do nothing. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {
class AudioSource;
class Node;
template <class T>
class ClassInfo;
}  // namespace engine

namespace game {

class SoundManager : public engine::Cloneable<SoundManager> {
public:
    static SoundManager* Instance;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kDefaultEffectSources = 6;
    static inline const std::string BgmPath = "audio/bgm/";
    static inline const std::string SePath = "audio/fx/";

    // Set in the scene.
    engine::AudioSource* BGM = nullptr;
    std::vector<engine::AudioSource*> Ses;

    float ttzo = -1;  // seconds into the fade-out; negative: none running
    float ttzi = -1;  // seconds into the fade-in; negative: none running
    std::string nowBGM;
    engine::AudioClipPtr _bgm1;  // waits for the end of the fade-out

    static float dbgmvolume;
    static float dsevolume;
    static bool soundOpen;
    static bool seOpen;
    static bool bgmOpen;
    static bool vibrationOpen;

    static float bgmVolume() { return _bgmVolume; }
    static void setBgmVolume(float value);  // music source at dbgmvolume x value, at once
    static float seVolume() { return _seVolume; }
    static void setSeVolume(float value);  // every effect source at dsevolume x value

    // A manager on a new node "SoundManager" under parent (a root when null): a looping,
    // streamed music source "BGM" and effectSources effect sources "SE1".. as its children.
    static SoundManager* Create(engine::Node* parent = nullptr, int effectSources = kDefaultEffectSources);

    static void Init();
    static void playBGM(const std::string& bgm);
    static void playSound(const std::string& se);
    static void stopSound(const std::string& se);
    static void PlayVibration();
    static void SetBgmLoop(bool loop);  // taken at the music source's next start
    void BGMzout() { ttzo = 0; }
    void BGMzin() { ttzi = 0; }

    static bool GetSoundSwitch() { return soundOpen; }
    static bool GetSESwitch() { return seOpen; }
    static bool GetBGMSwitch() { return bgmOpen; }
    static bool GetVibrationSwitch() { return vibrationOpen; }
    static void ChangeSoundSwitch();
    static void ChangeSoundSwitch(bool open);
    static void ChangeSoundSwitchTemp(bool open);
    static void ChangeSESwitch();
    static void ChangeBGMSwitch();
    static void ChangeVibrationSwitch();

    // Names of the effects played in this run, in order (what the state dump shows): the last
    // kPlayedKept / 2 to kPlayedKept of them.
    static constexpr size_t kPlayedKept = 256;
    static const std::vector<std::string>& PlayedSounds();
    // Every static back to its start value (tests).
    static void ResetForTests();

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;
    // Template: "BGM" (path to the music source's node), "Ses" (paths of the effect sources).
    static void describe(engine::ClassInfo<SoundManager>& c);

private:
    static void applyVolumes();
    static void installDumpSections();

    static float _bgmVolume;
    static float _seVolume;
};

}  // namespace game
