// AudioComponents: makes the sound components creatable from templates and scenes
// ("AudioSource", "SoundManager", "PlayAudio", "SoundPlayObject", "TimeAutoDestroy").
// Idempotent; call it at start-up before a template that holds one is instantiated.
#pragma once

namespace game {

class AudioComponents {
public:
    static void Register();
};

}  // namespace game
