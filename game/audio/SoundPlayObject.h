// SoundPlayObject: lets a one-shot sound object hold no clip once its sound is over, so a
// finished object keeps no decoded sound alive and an idle copy of it plays nothing by mistake.
// Needs an AudioSource on its node (taken at start). update: clears the source's clip whenever
// the source is not playing.
#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundPlayObject : public engine::Cloneable<SoundPlayObject> {
public:
    void start() override;
    void update(float dt) override;

private:
    engine::Handle<engine::AudioSource> source_;
};

}  // namespace game
