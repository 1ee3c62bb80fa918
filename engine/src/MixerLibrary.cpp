/*
 * Supplies the table of SDL_mixer calls, either linked in (Emscripten) or looked up by name in a
 * shared library opened on a background thread. Elsewhere than in the browser, the loading
 * function fills one result, which api() waits for, checks and hands out for the rest of the run.
 */
#include "MixerLibrary.h"

#include <string>

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__

namespace engine::mixer {

void startLoading() {}

const Api* api() {
    // Filled by position, so the order must match the fields of Api. Swapping two calls of the
    // same type, such as Mix_Pause and Mix_Resume, would still compile.
    static const Api linked{Mix_Init,          Mix_Quit,        Mix_OpenAudio,
                            Mix_CloseAudio,    Mix_QuerySpec,   Mix_AllocateChannels,
                            Mix_SetPostMix,    Mix_LoadWAV,     Mix_LoadMUS,
                            Mix_QuickLoad_RAW, Mix_FreeChunk,   Mix_FreeMusic,
                            Mix_MusicDuration, Mix_PlayChannel, Mix_PlayMusic,
                            Mix_Playing,       Mix_HaltChannel, Mix_HaltMusic,
                            Mix_Pause,         Mix_Resume,      Mix_PauseMusic,
                            Mix_ResumeMusic,   Mix_Volume,      Mix_VolumeMusic};
    return &linked;
}

}  // namespace engine::mixer

#else

#include "LateLibrary.h"

namespace engine::mixer {
namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

// What the loading thread hands back; why stays empty only when the library opened and each lookup
// succeeded.
struct Loaded {
    Api api{};
    bool ok = false;
    std::string why;
};

// On the loading thread: nothing here touches SDL itself, only the loader.
Loaded load() {
    Loaded out;
    void* handle = late_library::open(kSoname, out.why);
    // Leaves ok false with the reason from open(). Going on would be wrong: glibc takes a null
    // handle as RTLD_DEFAULT and would search the whole program.
    if (!handle) return out;
    Api& a = out.api;
    // The lookups share one reason, and find() writes it only while it is empty, so the first
    // missing name is the one reported. A field added to Api needs a line here too, or it stays
    // null while ok is true.
    late_library::find(handle, kSoname, "Mix_Init", a.Init, out.why);
    late_library::find(handle, kSoname, "Mix_Quit", a.Quit, out.why);
    late_library::find(handle, kSoname, "Mix_OpenAudio", a.OpenAudio, out.why);
    late_library::find(handle, kSoname, "Mix_CloseAudio", a.CloseAudio, out.why);
    late_library::find(handle, kSoname, "Mix_QuerySpec", a.QuerySpec, out.why);
    late_library::find(handle, kSoname, "Mix_AllocateChannels", a.AllocateChannels, out.why);
    late_library::find(handle, kSoname, "Mix_SetPostMix", a.SetPostMix, out.why);
    late_library::find(handle, kSoname, "Mix_LoadWAV", a.LoadWAV, out.why);
    late_library::find(handle, kSoname, "Mix_LoadMUS", a.LoadMUS, out.why);
    late_library::find(handle, kSoname, "Mix_QuickLoad_RAW", a.QuickLoad_RAW, out.why);
    late_library::find(handle, kSoname, "Mix_FreeChunk", a.FreeChunk, out.why);
    late_library::find(handle, kSoname, "Mix_FreeMusic", a.FreeMusic, out.why);
    late_library::find(handle, kSoname, "Mix_MusicDuration", a.MusicDuration, out.why);
    late_library::find(handle, kSoname, "Mix_PlayChannel", a.PlayChannel, out.why);
    late_library::find(handle, kSoname, "Mix_PlayMusic", a.PlayMusic, out.why);
    late_library::find(handle, kSoname, "Mix_Playing", a.Playing, out.why);
    late_library::find(handle, kSoname, "Mix_HaltChannel", a.HaltChannel, out.why);
    late_library::find(handle, kSoname, "Mix_HaltMusic", a.HaltMusic, out.why);
    late_library::find(handle, kSoname, "Mix_Pause", a.Pause, out.why);
    late_library::find(handle, kSoname, "Mix_Resume", a.Resume, out.why);
    late_library::find(handle, kSoname, "Mix_PauseMusic", a.PauseMusic, out.why);
    late_library::find(handle, kSoname, "Mix_ResumeMusic", a.ResumeMusic, out.why);
    late_library::find(handle, kSoname, "Mix_Volume", a.Volume, out.why);
    late_library::find(handle, kSoname, "Mix_VolumeMusic", a.VolumeMusic, out.why);
    out.ok = out.why.empty();  // on a missing call it stays loaded, unused
    return out;
}

// Constructing this only stores the function's address; the thread begins with the first start()
// or get().
late_library::Background<Loaded> g_loading{load};

}  // namespace

void startLoading() { g_loading.start(); }

const Api* api() {
    // The initialiser runs once, which keeps the warning to a single line and logs it from the
    // calling thread rather than the loading one. The pointer stays valid because the future
    // behind it is never deleted.
    static const Loaded* loaded = [] {
        const Loaded* l = &g_loading.get();
        if (!l->ok) log::warn("audio", l->why + "; sound is off");
        return l;
    }();
    // All or nothing: one missing call gives null just as a missing library does, so a caller
    // tests the table and not each pointer.
    return loaded->ok ? &loaded->api : nullptr;
}

}  // namespace engine::mixer

#endif
