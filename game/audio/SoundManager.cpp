/*
 * Plays music and effects through the audio sources of one scene component, which the static
 * functions reach through Instance. playBGM only stores the new tune; update then fades the old
 * one out, swaps the clip and fades the new one in. Effects take the first idle source of a pool.
 * The switches mute by setting volumes to 0, so muted sounds still run and still appear in the
 * dump sections.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/Logs.h"
#include "data/UserData.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/ClassInfo.h"
#include "engine/Device.h"
#include "engine/Node.h"

namespace game {
namespace {

constexpr std::string_view kModule = "sound";

// The effects handed to a source, oldest first, including those played while muted.
std::vector<std::string>& played() {
    static std::vector<std::string> names;
    return names;
}

SoundManager* manager(const char* what) {
    if (!SoundManager::Instance)
        Logs::In(kModule).warn(std::string("no sound manager in the scene for ") + what);
    return SoundManager::Instance;
}

// Any casing counts, such as "Null" or "null", and so does an empty name.
bool isNoMusic(const std::string& bgm) {
    std::string upper = bgm;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return bgm.empty() || upper == "NULL";
}

// Probing first keeps "no music" quiet: asking Resources for a missing clip logs the miss.
engine::AudioClipPtr findClip(const std::string& path, bool probe) {
    if (probe && engine::Resources::findFile(path, ".wav").empty() &&
        engine::Resources::findFile(path, ".ogg").empty())
        return nullptr;
    return engine::Resources::audio(path);
}

}  // namespace

SoundManager* SoundManager::Instance = nullptr;
float SoundManager::dbgmvolume = 1.0f;
float SoundManager::dsevolume = 1.0f;
bool SoundManager::soundOpen = true;
bool SoundManager::seOpen = true;
bool SoundManager::bgmOpen = true;
bool SoundManager::vibrationOpen = true;
float SoundManager::_bgmVolume = 1.0f;
float SoundManager::_seVolume = 1.0f;

void SoundManager::describe(engine::ClassInfo<SoundManager>& c) {
    c.field("BGM", &SoundManager::BGM).field("Ses", &SoundManager::Ses);
}

// Builds a node with one child for the music and at least one for effects: an effectSources of 0
// or less still gives SE1, so playSound has a source to use.
SoundManager* SoundManager::Create(engine::Node* parent, int effectSources) {
    engine::Node* node = engine::Node::create("SoundManager", parent);
    engine::AudioSource* music = engine::Node::create("BGM", node)->addComponent<engine::AudioSource>();
    music->setLoop(true);
    music->setStreamed(true);
    std::vector<engine::AudioSource*> effects;
    for (int i = 1; i <= std::max(1, effectSources); ++i)
        effects.push_back(
            engine::Node::create("SE" + std::to_string(i), node)->addComponent<engine::AudioSource>());
    auto* m = node->addComponent<SoundManager>();
    m->BGM = music;
    m->Ses = std::move(effects);
    return m;
}

void SoundManager::awake() {
    Instance = this;
    installDumpSections();
}

void SoundManager::onDestroy() {
    // A newer manager may have taken over Instance in its awake; destroying the older one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

// The value is remembered even without a manager. The source gets the product: dbgmvolume 0.5 and
// value 1 give 0.5.
void SoundManager::setBgmVolume(float value) {
    _bgmVolume = value;
    if (Instance && Instance->BGM) Instance->BGM->setVolume(dbgmvolume * value);
}

void SoundManager::setSeVolume(float value) {
    _seVolume = value;
    if (!Instance) return;
    for (engine::AudioSource* s : Instance->Ses)
        if (s) s->setVolume(dsevolume * value);
}

// soundOpen is the master switch: when it is false both volumes are 0, while seOpen and bgmOpen
// keep their own values for when it is turned on again.
void SoundManager::applyVolumes() {
    setBgmVolume(soundOpen && bgmOpen ? 1.0f : 0.0f);
    setSeVolume(soundOpen && seOpen ? 1.0f : 0.0f);
}

// The switches are read before applyVolumes because the volumes follow from them. Sources are
// reached only if a manager already exists.
void SoundManager::Init() {
    soundOpen = UserData::getUserSoundSwitch();
    seOpen = UserData::getUserSESwitch();
    bgmOpen = UserData::getUserBGMSwitch();
    vibrationOpen = UserData::getUserVibrationSwitch();
    applyVolumes();
}

void SoundManager::playBGM(const std::string& bgm) {
    SoundManager* m = manager("music");
    // Asking for the current tune again does not restart it.
    if (!m || bgm == m->nowBGM) return;
    const bool noMusic = isNoMusic(bgm);
    if (noMusic) {
        if (m->BGM) {
            m->BGM->setClip(nullptr);
            m->BGM->stop();
        }
        // A tune still waiting for the end of a fade-out would otherwise start after the stop.
        m->_bgm1 = nullptr;
        m->nowBGM = bgm;
    }
    engine::AudioClipPtr clip = findClip(BgmPath + bgm, noMusic);
    // nowBGM is still unchanged for a missing tune, so the current music plays on and the same
    // name can be asked for again.
    if (!clip) return;
    m->_bgm1 = std::move(clip);
    // Starts the fade-out in update, or restarts it if one is running; the latest tune asked for
    // replaces the one waiting.
    m->ttzo = 0;
    m->nowBGM = bgm;
}

// ttzo times the fade-out and ttzi the fade-in, in seconds; a negative value means that fade is
// off.
void SoundManager::update(float dt) {
    if (ttzo >= 0) {
        ttzo += dt;
        // With dbgmvolume at 1 the factor at 0.25 s is 1 - 2 * 0.25 = 0.5, and it reaches 0 at 0.5
        // s.
        if (BGM) BGM->setVolume(bgmVolume() * (1 - 2 * dbgmvolume * ttzo));
        if (ttzo >= kFadeSeconds) {
            ttzo = -1;
            // _bgm1 is empty if playBGM was asked for no music during the fade; then nothing is
            // started.
            if (_bgm1 && BGM) {
                BGM->setClip(_bgm1);
                BGM->play();
            }
            _bgm1 = nullptr;
            // The block below runs in this same call, so the new tune's volume is set at once.
            ttzi = 0;
        }
    }
    if (ttzi >= 0) {
        ttzi += dt;
        if (BGM) BGM->setVolume(bgmVolume() * 2 * dbgmvolume * ttzi);
        if (ttzi >= kFadeSeconds) ttzi = -1;
    }
}

void SoundManager::playSound(const std::string& se) {
    SoundManager* m = manager("effects");
    if (!m) return;
    // Looked up before a source is chosen, so a missing clip never cuts off a playing sound.
    engine::AudioClipPtr clip = engine::Resources::audio(SePath + se);
    if (!clip) return;
    engine::AudioSource* pick = nullptr;
    for (engine::AudioSource* s : m->Ses)
        if (s && !s->isPlaying()) {
            pick = s;
            break;
        }
    // All busy: the first source's sound is cut off.
    if (!pick && !m->Ses.empty()) pick = m->Ses.front();
    if (!pick) {
        Logs::In(kModule).error("the sound manager has no effect source");
        return;
    }
    pick->setClip(std::move(clip));
    pick->play();
    // Bounded the way the playing screen's list is: the newest half survives a full list, so a
    // long run (an endless autoplay) does not grow by a few names every level.
    auto& names = played();
    if (names.size() >= kPlayedKept) names.erase(names.begin(), names.begin() + kPlayedKept / 2);
    names.push_back(se);
}

void SoundManager::stopSound(const std::string& se) {
    SoundManager* m = manager("effects");
    if (!m) return;
    // The same effect can be playing on several sources, so the loop goes on after a match.
    for (engine::AudioSource* s : m->Ses)
        if (s && s->isPlaying() && s->clipName() == se) s->stop();
}

void SoundManager::PlayVibration() {
    // Depends on its own switch alone; soundOpen does not silence vibration.
    if (vibrationOpen) engine::Device::vibrate();
}

void SoundManager::SetBgmLoop(bool loop) {
    if (SoundManager* m = manager("music"); m && m->BGM) m->BGM->setLoop(loop);
}

void SoundManager::ChangeSoundSwitch() {
    ChangeSoundSwitch(!soundOpen);
}

void SoundManager::ChangeSoundSwitch(bool open) {
    soundOpen = open;
    UserData::updateUserSoundSwitch(open);
    applyVolumes();
}

// Does not store the choice, so a later Init brings back the player's saved switch.
void SoundManager::ChangeSoundSwitchTemp(bool open) {
    soundOpen = open;
    applyVolumes();
}

void SoundManager::ChangeSESwitch() {
    seOpen = !seOpen;
    UserData::updateUserSESwitch(seOpen);
    // With soundOpen false the new choice is stored but the volume stays 0.
    setSeVolume(soundOpen && seOpen ? 1.0f : 0.0f);
}

void SoundManager::ChangeBGMSwitch() {
    bgmOpen = !bgmOpen;
    UserData::updateUserBGMSwitch(bgmOpen);
    setBgmVolume(soundOpen && bgmOpen ? 1.0f : 0.0f);
}

void SoundManager::ChangeVibrationSwitch() {
    vibrationOpen = !vibrationOpen;
    UserData::updateUserVibrationSwitch(vibrationOpen);
}

const std::vector<std::string>& SoundManager::PlayedSounds() {
    return played();
}

// The callbacks capture nothing and look up Instance on each dump, so they stay valid after the
// manager that installed them is destroyed.
void SoundManager::installDumpSections() {
    engine::automation::setDumpSection("sounds", [] { return nlohmann::json(played()); });
    engine::automation::setDumpSection("music", [] {
        const SoundManager* m = Instance;
        // Muted music still counts as playing here and is reported by name.
        if (!m || !m->BGM || !m->BGM->isPlaying()) return nlohmann::json(nullptr);
        return nlohmann::json(std::string(m->BGM->clipName()));
    });
    engine::automation::setDumpSection("vibrations", [] { return engine::Device::vibrationCount(); });
    // Muting works by volume, so what a player hears shows only here: the music source's volume
    // and each effect source of the pool, in pool order.
    engine::automation::setDumpSection("audio", [] {
        const SoundManager* m = Instance;
        nlohmann::json out = {{"musicVolume", nullptr}, {"effects", nlohmann::json::array()}};
        if (!m) return out;
        if (m->BGM) out["musicVolume"] = m->BGM->volume();
        for (const engine::AudioSource* s : m->Ses) {
            if (!s) continue;
            const bool playing = s->isPlaying();
            out["effects"].push_back(
                {{"clip", playing ? nlohmann::json(std::string(s->clipName())) : nullptr},
                 {"playing", playing},
                 {"volume", s->volume()}});
        }
        return out;
    });
}

// Resets only the static values: Instance, the volumes already set on live sources and the stored
// user switches stay as they are.
void SoundManager::ResetForTests() {
    dbgmvolume = dsevolume = 1.0f;
    soundOpen = seOpen = bgmOpen = vibrationOpen = true;
    _bgmVolume = _seVolume = 1.0f;
    played().clear();
}

}  // namespace game
