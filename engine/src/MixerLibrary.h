// SDL_mixer, loaded beside the start rather than before it: the mixer library brings its
// decoders and synthesiser plug-ins (FluidSynth with GLib and JACK, ModPlug, Opus, FLAC, ...),
// some fifteen shared libraries that every start would otherwise map and relocate before main().
// Audio.cpp asks for them only when sound must be made or decoded; startLoading() has a thread
// map them ahead of that (a window, once its first frame is out); api() waits for that thread
// (once), then answers the calls Audio.cpp makes, or null when the library cannot be loaded
// (the game then plays silent, as without a sound device). The browser's build links
// the mixer and answers at once. Main thread only, but for the loading thread itself.
#pragma once
#include <SDL_mixer.h>

namespace engine::mixer {

struct Api {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_SetPostMix) SetPostMix;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_MusicDuration) MusicDuration;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_VolumeMusic) VolumeMusic;
};

// Starts loading the library on a thread of its own; later calls do nothing.
void startLoading();
// The library's calls (loading it here if startLoading() was not called); null when it cannot
// be loaded, logged once.
const Api* api();

}  // namespace engine::mixer
