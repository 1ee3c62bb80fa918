#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef ZW_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif
#include <cstdarg>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/ComponentFactory.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "AudioLengths.h"
#include "AudioLimiter.h"
#include "MixerLibrary.h"

namespace engine {
namespace {

constexpr std::string_view kModule = "audio";
// Gain staging: every source plays at this share of its volume, so that the usual moments (a
// throw and a hit over the music) sum under full scale and the limiter only has the rare pile-up
// of effects to catch.
constexpr float kHeadroom = 0.7f;

// What the mixer made of one file. Chunks are effects decoded whole; music is streamed.
struct Decoded {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    // Set before the load is attempted, so an unreadable file is tried and warned about once per
    // opening, not on every play.
    bool chunkTried = false;
    bool musicTried = false;
    double length = -1;  // seconds; -1 until asked
};

struct State {
    bool open = false;
    bool wantDevice = false;  // open() asked for the system's device and there may be one
    int voices = 0;
    bool mixerTried = false;  // the mixer was opened, or tried, since open()
    bool audible = false;
    bool sdlAudio = false;  // we started SDL's audio subsystem
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::map<std::string, Decoded> decoded;  // by file
    std::vector<AudioSource*> voiceOwner;    // by mixer channel
    AudioSource* musicOwner = nullptr;
    std::vector<AudioSource*> sounding;      // every playing source, heard or not (renderMix)
    std::unique_ptr<AudioLimiter> liveLimiter;    // the device's mix, on the mixer's thread
    std::unique_ptr<AudioLimiter> renderLimiter;  // renderMix's, on the main thread
    std::vector<float> renderBuffer;
};

State& state() {
    static State s;
    return s;
}

double now() {
    return FrameLoop::time().gameTime;
}

// Set once a mixer is open (State::sdlAudio); every call below that makes is behind that flag.
const mixer::Api* g_mix = nullptr;

const mixer::Api& mix() {
    ZW_ASSERT(g_mix != nullptr, "a mixer call before the mixer was opened");
    return *g_mix;
}

#ifdef ZW_HAVE_ALSA
// libasound reports a missing card in eight lines of its own on stderr; the fallback below says
// it in one. Its lines still reach the log file, at debug level.
void alsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    (void)file, (void)line, (void)function, (void)err;
    log::debug(kModule, std::string("ALSA: ") + text);
}
#endif

// Starts SDL's audio on the named driver (null: the system's choice) and the mixer on it.
bool openMixer(const char* driver, int voices) {
    State& s = state();
    g_mix = mixer::api();
    if (!g_mix) return false;
#ifdef ZW_HAVE_ALSA
    snd_lib_error_set_handler(alsaToLog);
#endif
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        log::info(kModule, std::string("no sound system (") + SDL_GetError() + ")");
        return false;
    }
    if (mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log::info(kModule, std::string("cannot open the sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.sdlAudio = true;
    mix().Init(MIX_INIT_OGG);
    mix().QuerySpec(&s.frequency, &s.format, &s.channels);
    s.voiceOwner.assign(static_cast<size_t>(mix().AllocateChannels(std::max(1, voices))), nullptr);
    return true;
}

// Whether this machine plainly has nowhere to play sound: no sound card, no sound server and no
// ALSA configuration that could name another device. Then SDL's probe of every driver would
// only fail, after its sound libraries read their configuration, all before the first frame;
// the game goes straight to the silent mixer instead. A driver the user names is always tried.
bool nowhereToPlay() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto exists = [&](const std::string& path) { return fs::exists(path, ec); };
    if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return false;
    if (exists("/dev/snd") || exists("/etc/asound.conf")) return false;
    if (const char* home = SDL_getenv("HOME"); home && exists(std::string(home) + "/.asoundrc")) return false;
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"))
        if (exists(std::string(runtime) + "/pulse/native") || exists(std::string(runtime) + "/pipewire-0"))
            return false;
    return true;
#endif
}

void ensureOpen() {
    if (!state().open) Audio::open();
}

Decoded& decodedFor(const AudioClip& clip) {
    // Creates an empty entry for a new file. Map references survive later insertions, which lets
    // clipLength() hold one across the loading calls.
    return state().decoded[clip.file];
}

Mix_Chunk* chunkFor(const AudioClip& clip) {
    Decoded& d = decodedFor(clip);
    if (!d.chunkTried && state().sdlAudio) {
        d.chunkTried = true;
        d.chunk = mix().LoadWAV(clip.file.c_str());
        if (!d.chunk) log::warn(kModule, "cannot read " + clip.path + ": " + SDL_GetError());
    }
    return d.chunk;
}

Mix_Music* musicFor(const AudioClip& clip) {
    Decoded& d = decodedFor(clip);
    if (!d.musicTried && state().sdlAudio) {
        d.musicTried = true;
        d.music = mix().LoadMUS(clip.file.c_str());
        if (!d.music) log::warn(kModule, "cannot stream " + clip.path + ": " + SDL_GetError());
    }
    return d.music;
}

double chunkSeconds(const Mix_Chunk* chunk) {
    const State& s = state();
    // A loaded chunk is already converted to the mixer's format, so that format is used and not
    // the file's. With 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz last one
    // second.
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(s.format) / 8) * s.channels;
    if (!chunk || bytesPerFrame <= 0 || s.frequency <= 0) return 0;
    return static_cast<double>(chunk->alen) / bytesPerFrame / s.frequency;
}

// Without any mixer (not even the dummy driver) a WAV still tells its length through SDL itself.
double wavSeconds(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) return -1;
    // Only the byte count and the format are needed, so the samples go at once.
    SDL_FreeWAV(buffer);
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (bytesPerFrame <= 0 || spec.freq <= 0) return -1;
    return static_cast<double>(bytes) / bytesPerFrame / spec.freq;
}

void freeDecoded() {
    for (auto& [file, d] : state().decoded) {
        if (d.chunk) mix().FreeChunk(d.chunk);
        if (d.music) mix().FreeMusic(d.music);
    }
    state().decoded.clear();
}

// The recorder's tap: set on the main thread, called on the mixer's.
std::mutex g_tapMutex;
Audio::MixTap g_tap;

// The master bus's end, on the mixer's thread: the limiter, then the recorder's tap, which so
// records what the player hears.
void postMix(void*, Uint8* stream, int len) {
    const State& s = state();
    if (s.format != AUDIO_S16SYS || s.channels <= 0) return;
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const int frames = len / (2 * s.channels);
    if (s.liveLimiter) s.liveLimiter->process(samples, frames);
    std::lock_guard<std::mutex> lock(g_tapMutex);
    if (g_tap) g_tap(samples, frames);
}

int mixVolume(float v) {
    return static_cast<int>(v * kHeadroom * MIX_MAX_VOLUME + 0.5f);
}

void forget(std::vector<AudioSource*>& list, AudioSource* source) {
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

// The mixer, opened at its first need rather than at open(): loading it maps some fifteen
// libraries and holds the dynamic loader's lock meanwhile, which a silent run that knows its
// lengths from the tables never needs. The device when open() asked for it, else SDL's dummy
// driver, which only decodes (renderMix, a clip no table lists). Tried once per open().
bool ensureMixer() {
    ensureOpen();
    State& s = state();
    if (s.mixerTried) return s.sdlAudio;
    s.mixerTried = true;
    if (s.wantDevice && openMixer(nullptr, s.voices)) {
        s.audible = true;
        s.liveLimiter = std::make_unique<AudioLimiter>(s.frequency, s.channels);
        mix().SetPostMix(postMix, nullptr);
        return true;
    }
    // Said once, on the terminal too; the driver's own reasons are in the log file.
    if (s.wantDevice) log::warn(kModule, "no sound device could be opened; sound is off for this run");
    if (!openMixer("dummy", 1)) log::warn(kModule, "no mixer at all: only WAV lengths are known");
    return s.sdlAudio;
}

}  // namespace

// ---- Audio ----------------------------------------------------------------------------------

void Audio::prepare() {
    if (state().wantDevice) mixer::startLoading();
}

bool Audio::open(const AudioDef& def) {
    close();
    State& s = state();
    s.open = true;
    s.voices = def.voices;
    const bool noDevice = !def.silent && nowhereToPlay();
    if (noDevice)
        log::warn(kModule, "no sound card or sound server on this machine; sound is off for this run");
    s.wantDevice = !def.silent && !noDevice;
#ifdef __EMSCRIPTEN__
    // The browser's build links the mixer: nothing to save by waiting, and the page's
    // AudioContext is there from the start, ready for the first tap to let it run.
    if (s.wantDevice) ensureMixer();
#endif
    return s.wantDevice;
}

void Audio::close() {
    State& s = state();
    if (!s.open) return;
    for (AudioSource* owner : s.voiceOwner)
        if (owner) owner->stop();
    if (s.musicOwner) s.musicOwner->stop();
    if (s.sdlAudio) {
        mix().SetPostMix(nullptr, nullptr);
        mix().HaltChannel(-1);
        mix().HaltMusic();
        freeDecoded();
        mix().CloseAudio();
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audio_lengths::forget();
    s = State{};
}

void Audio::setMixTap(MixTap tap) {
    std::lock_guard<std::mutex> lock(g_tapMutex);
    g_tap = std::move(tap);
}

void Audio::mixFormat(int& sampleRate, int& channels) {
    // Asked by what is about to make or play sound (a recording, a video): the device's format
    // is the one that counts. Silent, the dummy mixer's is the default below.
    if (state().wantDevice) ensureMixer();
    const State& s = state();
    sampleRate = s.frequency > 0 ? s.frequency : MIX_DEFAULT_FREQUENCY;
    channels = s.channels > 0 ? s.channels : 2;
}

namespace {
// Chunks made by playSamples(), by voice. An entry reserves its voice against further raw playback
// until stopSamples(), even after the sound has ended.
std::map<int, Mix_Chunk*>& rawChunks() {
    static std::map<int, Mix_Chunk*> chunks;
    return chunks;
}
}  // namespace

int Audio::playSamples(const int16_t* samples, size_t frames) {
    if (state().wantDevice) ensureMixer();
    State& s = state();
    if (!s.audible || !samples || frames == 0 || s.format != AUDIO_S16SYS) return -1;
    const Uint32 bytes = static_cast<Uint32>(frames * s.channels * sizeof(int16_t));
    Mix_Chunk* chunk = mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples)), bytes);
    if (!chunk) return -1;
    // A voice the effects are not using, so that no effect owner loses its sound to this one.
    int voice = -1;
    for (size_t i = 0; i < s.voiceOwner.size(); ++i)
        if (!s.voiceOwner[i] && !mix().Playing(static_cast<int>(i)) &&
            !rawChunks().count(static_cast<int>(i))) {
            voice = static_cast<int>(i);
            break;
        }
    if (voice < 0 || mix().PlayChannel(voice, chunk, 0) < 0) {
        mix().FreeChunk(chunk);
        return -1;
    }
    rawChunks()[voice] = chunk;
    return voice;
}

void Audio::stopSamples(int voice) {
    auto it = rawChunks().find(voice);
    if (it == rawChunks().end()) return;
    if (state().sdlAudio) mix().HaltChannel(voice);
    mix().FreeChunk(it->second);
    rawChunks().erase(it);
}

void Audio::renderMix(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    ensureMixer();
    State& s = state();
    int rate = 0, channels = 0;
    mixFormat(rate, channels);
    const size_t count = static_cast<size_t>(frames) * channels;
    s.renderBuffer.assign(count, 0.0f);
    const bool pcm = s.sdlAudio && s.format == AUDIO_S16SYS;
    const double t = now();
    for (AudioSource* source : s.sounding) {
        if (!pcm || !source->isPlaying()) continue;
        // The whole clip decoded (a tune too): no device streams it here.
        const Mix_Chunk* chunk = chunkFor(*source->clip_);
        if (!chunk) continue;
        const auto* pcmData = reinterpret_cast<const int16_t*>(chunk->abuf);
        const long length = static_cast<long>(chunk->alen / (2 * channels));
        if (length <= 0) continue;
        const float gain = source->volume_ * kHeadroom;
        if (gain <= 0) continue;
        // Frame i of this block sounds at t - (frames - i) / rate.
        const long end = std::lround((t - source->startedAt_) * rate);
        for (int i = 0; i < frames; ++i) {
            long at = end - frames + i;
            if (at < 0) continue;
            if (source->playingLoop_) at %= length;
            else if (at >= length) break;
            for (int c = 0; c < channels; ++c)
                s.renderBuffer[static_cast<size_t>(i) * channels + c] += pcmData[at * channels + c] * gain;
        }
    }
    if (!s.renderLimiter) s.renderLimiter = std::make_unique<AudioLimiter>(rate, channels);
    s.renderLimiter->process(s.renderBuffer.data(), out, frames);
}

bool Audio::isOpen() {
    return state().open;
}
bool Audio::audible() {
    return state().audible;
}

void Audio::setPaused(bool paused) {
    if (!state().audible) return;  // silent voices follow game time, which stops with the frames
    if (paused) {
        mix().Pause(-1);
        mix().PauseMusic();
    } else {
        mix().Resume(-1);
        mix().ResumeMusic();
    }
}

double Audio::clipLength(const AudioClipPtr& clip) {
    if (!clip) return 0;
    ensureOpen();
    Decoded& d = decodedFor(*clip);
    if (d.length >= 0) return d.length;
    if (const auto listed = audio_lengths::listed(clip->file)) return d.length = *listed;
    ensureMixer();
    // Streaming knows the length without decoding the whole file (a long tune).
    if (Mix_Music* music = musicFor(*clip)) d.length = mix().MusicDuration(music);
    if (d.length < 0 && state().sdlAudio) d.length = chunkSeconds(chunkFor(*clip));
    if (d.length <= 0 && !state().sdlAudio) d.length = wavSeconds(clip->file);
    if (d.length <= 0) {
        log::warn(kModule, "no length for " + clip->path + "; it never counts as playing");
        d.length = 0;
    }
    return d.length;
}

void Audio::registerType() {
    ComponentFactory::registerType<AudioSource>("AudioSource");
}

// ---- AudioSource ----------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      streamed_(other.streamed_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    release();
}

void AudioSource::describe(ClassInfo<AudioSource>& c) {
    c.property("clip", &AudioSource::setClip)
        .property("volume", &AudioSource::setVolume)
        .property("loop", &AudioSource::setLoop)
        .property("streamed", &AudioSource::setStreamed)
        .property("playOnAwake", &AudioSource::setPlayOnAwake);
}

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::play() {
    stop();
    if (!clip_) return;
    ensureOpen();
    State& s = state();
    if (s.wantDevice) ensureMixer();
    length_ = Audio::clipLength(clip_);
    playingLoop_ = loop_;
    playingStreamed_ = streamed_;
    startedAt_ = now();
    playing_ = true;
    s.sounding.push_back(this);
    if (!s.audible) return;
    if (playingStreamed_) {
        if (s.musicOwner && s.musicOwner != this) s.musicOwner->stop();
        Mix_Music* music = musicFor(*clip_);
        if (music && mix().PlayMusic(music, playingLoop_ ? -1 : 1) == 0) {
            s.musicOwner = this;
            applyVolume();
        }
        return;
    }
    Mix_Chunk* chunk = chunkFor(*clip_);
    if (!chunk) return;
    // The voice is chosen here rather than by the mixer so that its volume is set before the
    // first samples are mixed.
    int voice = -1;
    for (int v = 0; v < static_cast<int>(s.voiceOwner.size()) && voice < 0; ++v)
        if (!mix().Playing(v)) voice = v;
    if (voice < 0) {
        log::debug(kModule, "every voice is busy; " + clip_->path + " plays unheard");
        return;
    }
    voice_ = voice;
    mix().Volume(voice, mixVolume(volume_));
    if (mix().PlayChannel(voice, chunk, playingLoop_ ? -1 : 0) < 0) {
        log::debug(kModule, std::string("cannot play ") + clip_->path + ": " + SDL_GetError());
        voice_ = -1;
        return;
    }
    s.voiceOwner[static_cast<size_t>(voice)] = this;
}

void AudioSource::stop() {
    playing_ = false;
    release();
}

void AudioSource::release() {
    State& s = state();
    forget(s.sounding, this);
    if (voice_ >= 0 && voice_ < static_cast<int>(s.voiceOwner.size()) &&
        s.voiceOwner[static_cast<size_t>(voice_)] == this) {
        s.voiceOwner[static_cast<size_t>(voice_)] = nullptr;
        if (s.audible) mix().HaltChannel(voice_);
    }
    voice_ = -1;
    if (s.musicOwner == this) {
        s.musicOwner = nullptr;
        if (s.audible) mix().HaltMusic();
    }
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // A loop of length 0 is not caught here and ends by the time test below.
    if (playingLoop_ && length_ > 0) return true;
    // The end is noticed only when someone asks: a 2 second clip started at 10 turns false on the
    // first call at 12 or later.
    if (now() - startedAt_ >= length_) playing_ = false;
    return playing_;
}

double AudioSource::time() const {
    if (!isPlaying()) return 0;
    const double t = std::max(0.0, now() - startedAt_);
    // For a looping 3 second clip started at 10, the time at 17.5 is 7.5 mod 3 = 1.5.
    return playingLoop_ ? std::fmod(t, length_) : t;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::applyVolume() const {
    const State& s = state();
    if (!s.audible) return;
    if (s.musicOwner == this) mix().VolumeMusic(mixVolume(volume_));
    if (voice_ >= 0 && voice_ < static_cast<int>(s.voiceOwner.size()) &&
        s.voiceOwner[static_cast<size_t>(voice_)] == this)
        mix().Volume(voice_, mixVolume(volume_));
}

// The part after the last slash, so "ui/tap.wav" gives "tap.wav"; a path without one is returned
// whole. The view points into the clip's path and must not outlive it.
std::string_view AudioSource::clipName() const {
    if (!clip_) return {};
    std::string_view path = clip_->path;
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace engine
