// Audio: sound effects and music over SDL_mixer, and the AudioSource component that plays them.
//   Clips are resources ("audio/fx/click" -> assets/audio/fx/click.wav, else .ogg;
//   see Resources.h). Effects are decoded once and mixed on free voices; a streamed source
//   (music) is decoded while it plays, one streamed source at a time: starting another one
//   stops the first.
//   Two modes, chosen by Audio::open():
//   - audible: the system's sound device; a source that cannot get a voice (all busy) is
//     tracked as playing but not heard, and says so in the log;
//   - silent (the default, and what happens when no device opens, or at once on a machine with
//     no sound card, sound server or ALSA configuration, without SDL's failing probe): nothing
//     is heard, but every source keeps its timeline, so isPlaying() turns false when the clip
//     would have ended.
//   Either way isPlaying() follows the clip's length in game time (FrameLoop::time().gameTime),
//   never the mixer's thread, so headless runs and tests see the same answers on any machine.
//   Lengths come from the table beside the sounds (lengths.txt, written with them; see
//   AudioLengths.h), else from the mixer, opened on SDL's dummy driver when silent; a clip that
//   cannot be read has length 0 and never counts as playing (logged once, "audio" tag).
//   The mixer library loads, and the device opens, at the first need (a sound that must be
//   heard, a recording's or video's sound, a clip to decode), not at open(): a silent run whose
//   clips are all listed never loads it.
//   The master bus keeps headroom and ends in a limiter, so the mix never reaches full scale.
//   Nothing opens the device behind the program's back: the first use without open() opens
//   the silent mode, so only a program that asks for sound makes any.
// Main thread only (the mixer's own thread is never called back into).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {

template <class T>
class ClassInfo;

struct AudioDef {
    bool silent = true;  // false: try the system's sound device (falls back to silent)
    int voices = 32;     // effects mixed at once when audible
};

class Audio {
public:
    // After open(): when it asked for the device, starts loading the mixer's library (and its
    // decoders') on a thread, so that the first sound finds it loaded. A window calls it once
    // its first frame is out (the loading holds the dynamic loader's lock that the window's own
    // start takes); the first sound loads it itself otherwise. Silent, it does nothing.
    static void prepare();
    // (Re)opens the sound system: true when the device is to be tried (at the first sound, see
    // above), false when the run is silent. Playing sources are stopped.
    static bool open(const AudioDef& def = {});
    static void close();
    static bool isOpen();
    // The device is open and plays what the sources play (false until the first sound opens it).
    static bool audible();
    // Holds every voice and the music where they are (a program in the background) and lets
    // them go on from there; sources keep their state, so a paused tune resumes, not restarts.
    static void setPaused(bool paused);

    // The clip's length in seconds; 0 when it cannot be read.
    static double clipLength(const AudioClipPtr& clip);

    // Makes "AudioSource" creatable from templates.
    static void registerType();

    // The mixed output as it goes to the device (the screen recorder's sound): interleaved
    // 16-bit samples, called on the mixer's own thread while the sound is audible. An empty
    // function removes the tap. The rate and channel count of those samples:
    using MixTap = std::function<void(const int16_t* samples, int frames)>;
    static void setMixTap(MixTap tap);
    static void mixFormat(int& sampleRate, int& channels);

    // The mix of every playing source as the player would hear it now: `frames` interleaved
    // 16-bit frames in mixFormat(), ending at the current game time. It is the sound of a
    // recording that no device plays (headless runs count virtual time), silence where nothing
    // plays; through the same gain staging and limiter as the device's mix, so it never clips.
    static void renderMix(int16_t* out, int frames);

    // Plays interleaved samples in the mixer's format (a video's sound track) on a free voice;
    // the samples must stay put until stopSamples(). Returns the voice, -1 when nothing plays
    // (silent, or no voice free).
    static int playSamples(const int16_t* samples, size_t frames);
    static void stopSamples(int voice);
};

// Component: one voice that plays one clip. Needs nothing else on its node. Lifecycle:
// onEnable plays when playOnAwake is set (every time it is enabled); onDisable (and
// destruction) stops it.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // copies the settings, not the playback
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops what is playing (the old clip is gone from this source).
    void setClip(AudioClipPtr clip);

    // From the start of the clip; a playing source restarts. No clip: nothing.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip (wrapping when looping); 0 when not playing.
    double time() const;

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1, applied at once
    bool loop() const { return loop_; }
    // Taken by the next play(): the mixer cannot change a voice's repeat count once it started.
    void setLoop(bool loop) { loop_ = loop; }
    bool streamed() const { return streamed_; }
    void setStreamed(bool streamed) { streamed_ = streamed; }  // taken by the next play()
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // The clip's name: the last part of its resource path ("audio/fx/click" -> "click").
    std::string_view clipName() const;

    void onEnable() override;
    void onDisable() override;
    std::string_view typeName() const override { return "AudioSource"; }
    // Template properties: "clip" (resource path), "volume", "loop", "streamed", "playOnAwake".
    static void describe(ClassInfo<AudioSource>& c);

private:
    friend class Audio;
    void release();  // gives back the voice or the music stream
    void applyVolume() const;

    AudioClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool streamed_ = false;
    bool playOnAwake_ = false;
    // Playback.
    mutable bool playing_ = false;
    bool playingLoop_ = false;
    bool playingStreamed_ = false;
    double startedAt_ = 0;  // game time
    double length_ = 0;
    int voice_ = -1;
};

}  // namespace engine
