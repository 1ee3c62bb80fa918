#include "GameStart.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "BuildSettings.h"
#include "FrameTimes.h"
#include "GameAutoPlay.h"
#include "Recording.h"
#include "content/TemplateCheck.h"
#include "content/GameConfigWrap.h"
#include "content/GameLocalizationWrap.h"
#include "root/AppMain.h"
#include "engine/Audio.h"
#include "platform-sim/AdNetwork.h"
#include "platform-sim/Companion.h"
#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/Gamepad.h"
#include "engine/Template.h"
#include "core/InvokeFunc.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GameScene.h"
#include "gameplay/ThrowAction.h"
#include "SampleScreens.h"

namespace app {
namespace {

void checkTemplatesAfterFirstFrame() {
    auto paths = std::make_shared<std::optional<std::vector<std::string>>>();
    auto next = std::make_shared<size_t>(0);
    auto hook = std::make_shared<int>(0);
    *hook = engine::FrameLoop::addAfter(engine::Stage::Input, [paths, next, hook](const engine::FrameTime&) {
        // Nothing in the first frame, not even the folders' listing: it is the one that must
        // come soon.
        if (engine::FrameLoop::time().frame <= 1) return;
        if (!*paths) *paths = game::TemplateCheck::Paths();
        if (*next < (*paths)->size()) game::TemplateCheck::Check((**paths)[(*next)++]);
        if (*next >= (*paths)->size()) engine::FrameLoop::remove(*hook);
    });
}

// Runs `fn` once, in the second frame: after the first one is presented.
void onceAfterFirstFrame(std::function<void()> fn) {
    auto hook = std::make_shared<int>(0);
    *hook = engine::FrameLoop::addAfter(engine::Stage::Input, [fn = std::move(fn), hook](const engine::FrameTime&) {
        if (engine::FrameLoop::time().frame <= 1) return;
        fn();
        engine::FrameLoop::remove(*hook);
    });
}

}  // namespace

void startGame(const Options& options, bool headless) {
    frame_times::start(headless, options.frameStats);
    frame_times::quitAfter(options.quitAfterFrames);
    engine::companion::Settings companion;
    companion.queryAnswer = options.companionQuery;
    companion.queryDelaySeconds = options.companionQueryDelay;
    companion.storeLink = game::BuildSettings::STORE_LINK;
    companion.openUrls = !headless;
    engine::companion::configure(companion);
    engine::ads::Settings ads;
    std::string adsError;
    if (!options.ads.empty() && !engine::ads::parseSettings(options.ads, ads, adsError))
        std::fprintf(stderr, "zestwick: --ads: %s\n", adsError.c_str());
    // The self-playing mode has no player to close an ad, so it plays without them unless asked.
    if (options.autoplay && options.ads.empty()) ads.fill = 0;
    engine::ads::configure(ads);
    // Headless runs stay silent but still track what would play.
    engine::AudioDef audio;
    audio.silent = headless;
    // With sound, the mixer's libraries load on a thread once the first frame is out: their
    // loading holds the dynamic loader's lock, which the window's start would wait for. The
    // first sound (the menu's music, half a second later) finds them loaded.
    if (engine::Audio::open(audio)) onceAfterFirstFrame(&engine::Audio::prepare);
    engine::Device::setOpenUrls(!headless);
    if (!options.remoteConfig.empty()) game::GameConfigWrap::SetRemoteHost(options.remoteConfig);
    game::GameLocalizationWrap::languageOverride = options.language;
    // The sample set's window classes are registered with the game's, before the first window.
    game::AppMain::CreateScene(options.sample ? std::function<void()>(&game::SampleScreens::Register) : nullptr);
    game::GameScene::load();
#ifndef __EMSCRIPTEN__
    // Every template the game builds screens from is read and its names checked, against the
    // components just registered: a misspelt field is logged in the first second, not when a
    // player first opens that screen. About 5 ms in all, so not before the first frame: one
    // template a frame from the second on. A phone's page is spared it, its files are these.
    engine::ads::registerTemplateTypes();
    checkTemplatesAfterFirstFrame();
#endif
    // The keyboard's and gamepad's focus, over every window; the pad's A throws as Space does.
    engine::Templates::instantiate("scenes/FocusRing", nullptr);
    game::ThrowAction::bindKey(engine::gamepad::kA);
    if (!options.levelRecords.empty()) {
        std::ifstream in(options.levelRecords, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || game::GamePlay::loadLevelOverrides(text.str()) == 0)
            std::fprintf(stderr, "zestwick: no level records in '%s'\n", options.levelRecords.c_str());
    }
    if (options.autoplay) GameAutoPlay::Start(options.levels, headless);
    if (options.play)
        game::InvokeFunc::AddInvokeFunc(0.0f, [] {
            if (game::GamePlay::Instance) game::GamePlay::Instance->EnterGame(false);
        });
    // Scheduled before the first frame, so it runs in the frame that opens the menu, which it
    // replaces before anything is drawn.
    if (options.sample) game::InvokeFunc::AddInvokeFunc(0.0f, [] { game::SampleScreens::ShowAtStart(); });
    recording::configure(headless);
    // The autoplayer's video is a demo of play: it begins once the menu has loaded.
    if (!options.record.empty()) recording::startRun(options.record, options.autoplay);
}

}  // namespace app
