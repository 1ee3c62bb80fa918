// The small sound components: button sounds, one-shot sound objects and timed self-destruction.
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "audio/AudioComponents.h"
#include "audio/PlayAudio.h"
#include "audio/SoundManager.h"
#include "audio/SoundPlayObject.h"
#include "audio/TimeAutoDestroy.h"
#include "engine/Audio.h"
#include "engine/ComponentFactory.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using game::PlayAudio;
using game::SoundManager;

// Drives the sound components through the handlers the UI would call and checks which effect names
// reach the sound manager. SetUp builds a manager with two effect sources, button() assembles a
// node and runs one frame so its PlayAudio starts, and click() or press() then fires the input.
// The timed tests advance the frame clock instead and watch a clip or a node disappear.
class AudioComponentsTest : public zwtest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The stored preferences come first because Init reads the sound switches from them, and
        // the old manager is dropped before a new one is created.
        engine::Preferences::reload();
        SoundManager::ResetForTests();
        SoundManager::Create(nullptr, 2);
        SoundManager::Init();
    }

    // A button with a PlayAudio, started by one frame.
    engine::Node* button(PlayAudio::Trigger trigger, PlayAudio::AudioType type) {
        engine::Node* n = engine::Node::create("Button");
        n->addComponent<engine::ui::RectTransform>();
        n->addComponent<engine::ui::Image>();
        n->addComponent<engine::ui::Button>();
        auto* p = n->addComponent<PlayAudio>();
        // Trigger and type are set before the frame that starts the component, so it never starts
        // with its defaults.
        p->trigger = trigger;
        p->audioType = type;
        frame();
        return n;
    }
    static void click(engine::Node* n) { n->getComponent<engine::ui::Button>()->onPointerClick({}); }
    static void press(engine::Node* n, bool down) {
        auto* t = n->getComponent<engine::ui::EventTrigger>();
        // button() adds no EventTrigger itself, so one must come with the components it adds, even
        // for click buttons. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(t, nullptr);
        down ? t->onPointerDown({}) : t->onPointerUp({});
    }
    static const std::vector<std::string>& played() { return SoundManager::PlayedSounds(); }
};

TEST_F(AudioComponentsTest, ButtonsSoundOnTheirOwnTrigger) {
    engine::Node* ok = button(PlayAudio::Trigger::OnClick, PlayAudio::AudioType::OK);
    engine::Node* select = button(PlayAudio::Trigger::OnPress, PlayAudio::AudioType::Select);
    engine::Node* mute = button(PlayAudio::Trigger::OnClick, PlayAudio::AudioType::None);

    press(ok, true);
    press(ok, false);
    EXPECT_TRUE(played().empty()) << "a click button ignores presses";
    click(ok);
    EXPECT_EQ(played(), std::vector<std::string>{"fx_button"});

    click(select);
    press(select, false);
    EXPECT_EQ(played().size(), 1u) << "a press button ignores clicks and releases";
    press(select, true);
    EXPECT_EQ(played().back(), "fx_select");

    click(mute);
    press(mute, true);
    // Still the two names from before, fx_button and fx_select: type None adds nothing for either
    // input.
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(AudioComponentsTest, ADisabledPressButtonIsSilent) {
    engine::Node* n = button(PlayAudio::Trigger::OnPress, PlayAudio::AudioType::OK);
    n->getComponent<PlayAudio>()->setEnabled(false);
    press(n, true);
    EXPECT_TRUE(played().empty());
    n->getComponent<PlayAudio>()->setEnabled(true);
    press(n, true);
    // Exactly one entry, so switching the component off and on must not make a press sound twice.
    EXPECT_EQ(played(), std::vector<std::string>{"fx_button"});
}

TEST_F(AudioComponentsTest, PlayOkPlaysTheButtonSound) {
    PlayAudio::PlayOk();
    EXPECT_EQ(played(), std::vector<std::string>{"fx_button"});
    // The static call needs no button; it takes the manager's first free source like other
    // effects.
    EXPECT_EQ(SoundManager::Instance->Ses[0]->clipName(), "fx_button");
}

TEST_F(AudioComponentsTest, AFinishedSoundObjectHoldsNoClip) {
    engine::Node* n = engine::Node::create("Sound");
    auto* source = n->addComponent<engine::AudioSource>();
    source->setClip(engine::Resources::audio("audio/fx/ev_hit_1"));  // 0.34 s
    source->play();
    n->addComponent<game::SoundPlayObject>();
    run(0.3);
    EXPECT_NE(source->clip(), nullptr);
    // 0.3 s is short of the clip's 0.34 s, and 0.4 s in total is past it.
    run(0.1);
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(AudioComponentsTest, TimeAutoDestroyCountsOnlyWhileActive) {
    engine::Node* n = engine::Node::create("Effect");
    auto* d = n->addComponent<game::TimeAutoDestroy>();
    d->lifeTime = 0.5f;
    // The handle turns false once the node is destroyed, where the raw pointer would dangle.
    engine::Handle<engine::Node> h(n);
    run(0.3);
    n->setActive(false);
    // Longer than the whole 0.5 s lifetime, so the node would be gone if hidden time counted.
    run(1.0);
    ASSERT_TRUE(h);
    n->setActive(true);
    // Active time is now 0.3 + 0.15 = 0.45 s, just under the limit; the next 0.1 s makes 0.55 s.
    run(0.15);
    EXPECT_TRUE(h);
    run(0.1);
    EXPECT_FALSE(h);
}

TEST_F(AudioComponentsTest, TheComponentsAreKnownToTemplates) {
    game::AudioComponents::Register();
    game::AudioComponents::Register();  // twice is harmless
    for (const char* name :
         {"AudioSource", "SoundManager", "PlayAudio", "SoundPlayObject", "TimeAutoDestroy"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::ComponentFactory::has(name));
    }
}

}  // namespace
