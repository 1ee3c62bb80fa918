/*
 * Polls once per update, so a clip set but not yet playing at that moment is cleared too.
 */
#include "audio/SoundPlayObject.h"

#include "engine/Audio.h"
#include "engine/Node.h"

namespace game {

void SoundPlayObject::start() {
    source_ = node()->getComponent<engine::AudioSource>();
}

void SoundPlayObject::update(float) {
    engine::AudioSource* s = source_.get();
    if (s && s->clip() && !s->isPlaying()) s->setClip(nullptr);
}

}  // namespace game
