// PlayAudio: a click sound for a button. Put it on the button's node (a Button, or any node
// with a raycast target, which gets an event trigger); set trigger ("Trigger") and audioType
// in the template. start binds a click and a press handler on its own node (through UITools).
//   OnClick: the sound plays on every click, also one whose handler closed the window (and so
//   destroyed this component) before the sound's turn came. OnPress: on the pointer going
//   down, and only while this component is enabled (so a screen can silence one button by
//   disabling it).
//   OK plays "fx_button", Select "fx_select", None nothing.
#pragma once
#include <span>

#include "engine/Component.h"
#include "engine/EnumNames.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace game {

class PlayAudio : public engine::Cloneable<PlayAudio> {
public:
    enum class Trigger { OnClick = 0, OnPress = 1 };
    enum class AudioType { None = 0, OK = 1, Select = 2 };
    friend std::span<const engine::EnumName> enumNames(Trigger);
    friend std::span<const engine::EnumName> enumNames(AudioType);

    Trigger trigger = Trigger::OnClick;
    AudioType audioType = AudioType::None;

    // The OK sound, from anywhere (after the sound switch is turned on, for one).
    static void PlayOk();

    void start() override;
    // Template keys "Trigger" and "AduioType" (kept as the templates spell them), as numbers or
    // by the names above ("OnClick", "OK").
    static void describe(engine::ClassInfo<PlayAudio>& c);

private:
    void playSound() const;
    static void playSound(AudioType type);
};

}  // namespace game
