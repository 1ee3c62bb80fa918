#include "audio/PlayAudio.h"

#include "audio/GameSounds.h"
#include "audio/SoundManager.h"
#include "engine/ClassInfo.h"
#include "engine/Object.h"
#include "ui/UITools.h"

namespace game {

void PlayAudio::describe(engine::ClassInfo<PlayAudio>& c) {
    // Template keys that start with "_" are the loader's own, hence "Trigger" for _Trigger.
    c.property("Trigger", &PlayAudio::_Trigger).property("AduioType", &PlayAudio::AduioType);
}

void PlayAudio::PlayOk() {
    SoundManager::playSound(GameSounds::Button);
}

void PlayAudio::start() {
    // The handlers outlive nothing they touch: they look this component up through a handle.
    engine::Handle<PlayAudio> self(this);
    UITools::setOnClick(node(), [self] {
        auto* me = self.get();
        if (me && me->_Trigger == Trigger::OnClick) me->playSound();
    });
    UITools::setOnPress(node(), [self](bool down) {
        auto* me = self.get();
        if (me && down && me->_Trigger == Trigger::OnPress && me->enabled()) me->playSound();
    });
}

void PlayAudio::playSound() const {
    switch (AduioType) {
        case AudioType::OK:
            SoundManager::playSound(GameSounds::Button);
            break;
        case AudioType::Select:
            SoundManager::playSound(GameSounds::Select);
            break;
        case AudioType::None:
            break;
    }
}

}  // namespace game
