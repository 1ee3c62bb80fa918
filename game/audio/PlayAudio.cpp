#include "audio/PlayAudio.h"

#include "audio/GameSounds.h"
#include "audio/SoundManager.h"
#include "engine/ClassInfo.h"
#include "engine/Object.h"
#include "ui/UITools.h"

namespace game {

std::span<const engine::EnumName> enumNames(PlayAudio::Trigger) {
    static constexpr engine::EnumName kNames[] = {{"OnClick", 0}, {"OnPress", 1}};
    return kNames;
}

std::span<const engine::EnumName> enumNames(PlayAudio::AudioType) {
    static constexpr engine::EnumName kNames[] = {{"None", 0}, {"OK", 1}, {"Select", 2}};
    return kNames;
}

void PlayAudio::describe(engine::ClassInfo<PlayAudio>& c) {
    // Template keys that start with "_" are the loader's own, hence "Trigger" for trigger.
    c.property("Trigger", &PlayAudio::trigger).property("AduioType", &PlayAudio::audioType);
}

void PlayAudio::PlayOk() {
    SoundManager::playSound(GameSounds::Button);
}

void PlayAudio::start() {
    // The handlers outlive nothing they touch: they look this component up through a handle.
    engine::Handle<PlayAudio> self(this);
    // Most clicks close the button's own window, and the window's handler runs before this one
    // (it was bound when the template was made), so this component may already be gone when
    // the click reaches it. The click still deserves its sound: the settings it started with
    // answer for it then.
    const Trigger startTrigger = trigger;
    const AudioType type = audioType;
    UITools::setOnClick(node(), [self, startTrigger, type] {
        if (const auto* me = self.get()) {
            if (me->trigger == Trigger::OnClick) me->playSound();
        } else if (startTrigger == Trigger::OnClick) {
            playSound(type);
        }
    });
    UITools::setOnPress(node(), [self](bool down) {
        auto* me = self.get();
        if (me && down && me->trigger == Trigger::OnPress && me->enabled()) me->playSound();
    });
}

void PlayAudio::playSound() const {
    playSound(audioType);
}

void PlayAudio::playSound(AudioType type) {
    switch (type) {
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
