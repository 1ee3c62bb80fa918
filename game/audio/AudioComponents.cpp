/*
 * Registers the audio component types with the engine: the audio source through its own
 * registerType, the four game components with the factory under the names that templates must
 * spell exactly.
 */
#include "audio/AudioComponents.h"

#include "audio/PlayAudio.h"
#include "audio/SoundManager.h"
#include "audio/SoundPlayObject.h"
#include "audio/TimeAutoDestroy.h"
#include "engine/Audio.h"
#include "engine/ComponentFactory.h"

namespace game {

void AudioComponents::Register() {
    engine::Audio::registerType();
    engine::ComponentFactory::registerType<SoundManager>("SoundManager");
    engine::ComponentFactory::registerType<PlayAudio>("PlayAudio");
    engine::ComponentFactory::registerType<SoundPlayObject>("SoundPlayObject");
    engine::ComponentFactory::registerType<TimeAutoDestroy>("TimeAutoDestroy");
}

}  // namespace game
