/*
 * Sits between the game and the ad network: it requests banners, interstitials and rewarded
 * videos, shows them on demand and keeps them loaded. Init must run first, and the readiness
 * checks answer false until the network reports that it has initialised. From then on onEvent
 * drives the reloading, after a delay when a load failed and at once when an ad was used up. A
 * video's reward waits in videoCallback until the network grants it or an interstitial stands in.
 * The time of the last interstitial lives in the data cache, where both the showing and the
 * readiness check read it.
 */
#include "platform/ADWrap.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "content/GameConfigWrap.h"
#include "content/GameLocalizationWrap.h"
#include "core/DataCache.h"
#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "core/TimeUtil.h"
#include "engine/Automation.h"
#include "engine/Screen.h"
#include "platform-sim/AdNetwork.h"
#include "platform/SDKUtilsWrap.h"

namespace game {
namespace {

namespace ads = engine::ads;
using ads::EventType;

const std::string kAdSource = "Mopub";

std::string bannerKey() {
    return GameConfigWrap::Get("MopubBannerKeyAndroid");
}
std::string fullPageKey() {
    return GameConfigWrap::Get("MopubInterstitialKey");
}

// Empty pieces are dropped and spaces are kept: "a,,b," gives "a" and "b", and an empty text gives
// an empty list.
std::vector<std::string> splitKeys(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c != ',') {
            current += c;
        } else if (!current.empty()) {
            out.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

// A missing entry reads as 0, the same value ClearFullPageInterval writes.
double lastFullPageTime() {
    return DataCache::Get(CacheKeys::lastFullPageTime, 0.0);
}

std::unique_ptr<ADWrap> s_instance;
// These records live outside the instance and grow with every ad shown, until ResetForTests clears
// them.
std::vector<ADWrap::ShowRecord> s_interstitials;
std::vector<ADWrap::ShowRecord> s_videos;
// The pending `showWhenLoad` retry (scheduler id), -1 when none waits.
int s_showWhenLoadId = -1;
// A video that failed to play is played again once; a second failure in a row ends the wait
// instead of looping through the loading window for ever.
bool s_replayingFailedVideo = false;

// Does nothing when no retry waits. Calling it before a new retry is scheduled keeps the number of
// waiting retries at one or none.
void cancelShowWhenLoad() {
    if (s_showWhenLoadId >= 0) InvokeFunc::RemoveInvokeFunc(s_showWhenLoadId);
    s_showWhenLoadId = -1;
}

}  // namespace

// The reward still owed for a video, empty once it is paid. There is one place for it, so a newer
// request replaces an older one.
ADWrap::Callback ADWrap::videoCallback;
std::vector<std::string> ADWrap::rewardKeys;
// Seconds that must pass between interstitials. ResetForTests restores the same number, so change
// both together.
float ADWrap::fullPageInterval = 38.0f;
bool ADWrap::inited = false;
ADWrap* ADWrap::Instance = nullptr;
ADWrap::Prompts ADWrap::prompts;

void ADWrap::Init() {
    if (Instance) {
        Logs::Warning("ADWrap Init called again; ignored");
        return;
    }
    s_instance = std::make_unique<ADWrap>();
    Instance = s_instance.get();
    engine::automation::setDumpSection("ads", [] { return DumpState(); });
    ads::installDumpSection();
    Instance->initialise();
}

void ADWrap::initialise() {
    Logs::Log("Mopub attaching event handlers");
    // The network's platform layer (pause state, event delivery) lives as long as the process.
    ads::SdkConfig config;
    config.adUnitId = GameConfigWrap::Get("MopubAppKey");
    config.logging = false;
    config.allowLegitimateInterest = true;
    config.networks = {{"Facebook", {}},
                       {"AppLovin", {{"sdk_key ", GameConfigWrap::Get("AppLovinSdkKey")}}},
                       {"ironSource", {}},
                       {"Tapjoy", {}},
                       {"EngineAds", {}}};
    // Our house ads advertise this game: its pictures and lines are data, read once here.
    ads::loadCreative("ads/HouseAd");
    // The listener goes in before the network starts, so the initialised event cannot arrive
    // unheard. It captures this, which s_instance owns.
    ads::setListener([this](const ads::Event& e) { onEvent(e); });
    ads::initialize(config);
    ads::enableLocation(true);

    const std::string banner = bannerKey();
    if (!banner.empty()) ads::declareUnits(ads::Format::Banner, {banner});
    const std::string fullPage = fullPageKey();
    if (!fullPage.empty()) ads::declareUnits(ads::Format::Interstitial, {fullPage});
    // The order of the keys is also the order of preference: showVideo plays the first unit that
    // is ready.
    rewardKeys = splitKeys(GameConfigWrap::Get("MopubRewardKey"));
    ads::declareUnits(ads::Format::Rewarded, rewardKeys);
}

// Called once the network is up and again after each failed banner load. Without a configured key
// there is no banner and no retry.
void ADWrap::requestBanner() {
    const std::string banner = bannerKey();
    if (banner.empty()) return;
    ads::requestBanner(banner, ads::BannerPosition::BottomCenter,
                       {engine::Screen::canvasSize().x, kBannerHeight});
}

void ADWrap::onSdkInitialized() {
    // These requests do not look at inited, so they work before it is set. The checks and banner
    // calls that do look at it start to answer after the last line here.
    requestBanner();
    PrepareVideo();
    PrepareFullPage();
    inited = true;
}

// ---- rewarded videos ----

void ADWrap::ShowVideo(Callback callback, const std::string& clickSource) {
    showVideo(std::move(callback), clickSource, true);
}

// Plays the first ready video, or else waits once and looks again. After the wait a video comes
// first, then an interstitial in its place, then the "no ads" message. fromCaller is false for the
// calls this class makes itself, so that they do not clear the mark of a replay in progress.
void ADWrap::showVideo(Callback callback, const std::string& clickSource, bool fromCaller) {
    if (fromCaller) s_replayingFailedVideo = false;
    // Stored before anything is shown, because the reward event carries no callback and looks for
    // it here.
    videoCallback = callback;
    for (const std::string& key : rewardKeys) {
        if (!ads::rewardedReady(key)) continue;
        ads::showRewarded(key);
        s_videos.push_back({clickSource, TimeUtil::GetCurrentTime()});
        SDKUtilsWrap::SdkLogEvent("ad_video_show",
                                  SDKUtilsWrap::EventParams{{"from", clickSource}, {"adsource", kAdSource}});
        return;
    }
    // Both prompts are optional. The wait opened here is ended first thing in the delayed call,
    // before the outcome is known, so it does not stay open on any of the three paths.
    if (prompts.beginWait) prompts.beginWait();
    InvokeFunc::AddInvokeFunc(kVideoRetrySeconds, [callback, clickSource] {
        if (prompts.endWait) prompts.endWait();
        if (IsVideoPrepared()) {
            showVideo(callback, clickSource, false);
            return;
        }
        if (IsFullPagePrepared()) {
            ClearFullPageInterval();
            ShowFullPage("rad_" + clickSource, false);
            // The player is paid without waiting for the interstitial to close.
            if (videoCallback) {
                // Copied and cleared before the call, so the reward is paid once, and a reward
                // that asks for another video can store its own callback without losing it.
                const Callback reward = videoCallback;
                videoCallback = nullptr;
                reward();
            }
        } else {
            showNoAds();
        }
        // Logged whenever the wait ended without a video, including when an interstitial took its
        // place and the reward was paid.
        SDKUtilsWrap::SdkLogEvent("ad_video_noad", SDKUtilsWrap::EventParams{});
    });
}

void ADWrap::showNoAds() {
    if (prompts.showMessage) prompts.showMessage(GameLocalizationWrap::Get("NoAdsToShow"));
}

// The end of the road for a video that failed to play twice in a row: the message appears at once,
// with no further wait.
void ADWrap::noVideoAtAll() {
    showNoAds();
    SDKUtilsWrap::SdkLogEvent("ad_video_noad", SDKUtilsWrap::EventParams{});
}

void ADWrap::PrepareVideo() {
    // Asks for all units at start-up. Later each unit is requested again by its own events in
    // onEvent.
    for (const std::string& key : rewardKeys) ads::requestRewarded(key);
}

bool ADWrap::IsVideoPrepared() {
    if (!inited) return false;
    for (const std::string& key : rewardKeys)
        if (ads::rewardedReady(key)) return true;
    return false;
}

// ---- interstitials ----

bool ADWrap::ShowFullPage(const std::string& from, bool showWhenLoad) {
    const double now = TimeUtil::GetCurrentTime();
    // With the last time at 100 and an interval of 38, a call at 130 is refused and one at 138
    // goes on. showWhenLoad skips this check.
    if (now - lastFullPageTime() < fullPageInterval && !showWhenLoad) return false;
    // The time is stored for the attempt, before it is known whether an ad is loaded, so an
    // attempt that finds none also starts the interval again.
    DataCache::Set(CacheKeys::lastFullPageTime, now);
    const std::string key = fullPageKey();
    if (!key.empty() && ads::interstitialReady(key)) {
        cancelShowWhenLoad();  // whoever waited for an interstitial has had one now
        ads::showInterstitial(key);
        s_interstitials.push_back({from, now});
        SDKUtilsWrap::SdkLogEvent("ad_iad_show",
                                  SDKUtilsWrap::EventParams{{"platform", kAdSource}, {"from", from}});
        return true;
    }
    if (showWhenLoad) {
        // A new request replaces the waiting one, so the latest source name is the one that gets
        // recorded.
        cancelShowWhenLoad();
        s_showWhenLoadId = InvokeFunc::AddInvokeFunc(kShowWhenLoadRetrySeconds, [from] {
            // This retry has already fired, so its id is dropped before the next attempt, which
            // could otherwise try to remove it. The attempt schedules another retry if there is
            // still nothing to show, and so on until an interstitial appears.
            s_showWhenLoadId = -1;
            ShowFullPage(from, true);
        });
        return false;
    }
    SDKUtilsWrap::SdkLogEvent("ad_iad_noad", SDKUtilsWrap::EventParams{});
    return false;
}

void ADWrap::PrepareFullPage() {
    const std::string key = fullPageKey();
    if (!key.empty()) ads::requestInterstitial(key, "", "");
}

bool ADWrap::IsFullPagePrepared() {
    if (!inited) return false;
    // False here can mean "too soon" as well as "not loaded": an ad that is ready still counts as
    // not prepared while the interval runs.
    if (TimeUtil::GetCurrentTime() - lastFullPageTime() < fullPageInterval) return false;
    const std::string key = fullPageKey();
    return !key.empty() && ads::interstitialReady(key);
}

void ADWrap::ClearFullPageInterval() {
    DataCache::Set(CacheKeys::lastFullPageTime, 0.0);
}

// ---- banner ----

void ADWrap::ShowBanner() {
    if (!inited) return;
    const std::string banner = bannerKey();
    if (!banner.empty()) ads::showBanner(banner, true);
}

void ADWrap::DestroyBanner() {
    if (!inited) return;
    const std::string banner = bannerKey();
    if (!banner.empty()) ads::destroyBanner(banner);
}

// ---- instance ----

void ADWrap::OnAppPause(bool pause) {
    ads::pause(pause);
}

void ADWrap::OnDisabled() {
    // Just the banner is taken down. Pending retries, loaded videos and the stored callback stay
    // as they are.
    Logs::Log("ADWrap disabled, the banner goes");
    DestroyBanner();
}

void ADWrap::onRewardedPlayFailed(const std::string& unitId) {
    // The failed unit is requested again on both paths, so that it can serve a later video.
    ads::requestRewarded(unitId);
    if (s_replayingFailedVideo) {
        s_replayingFailedVideo = false;
        noVideoAtAll();
        return;
    }
    // A first failure sets the mark and replays with the same callback. If the replay starts, the
    // shown event clears the mark; if it fails too, the branch above ends it. The source name is
    // not known here, so the replay is recorded with an empty one.
    s_replayingFailedVideo = true;
    showVideo(videoCallback, "", false);
}

// All news from the network arrives here. Failed loads are tried again after kLoadRetrySeconds,
// which keeps a lasting failure from turning into a tight loop, while ads that were closed or have
// expired are replaced at once.
void ADWrap::onEvent(const ads::Event& e) {
    const std::string& unit = e.unitId;
    switch (e.type) {
        case EventType::SdkInitialized:
            Logs::Log("Mopub Sdk Initialized");
            onSdkInitialized();
            break;
        case EventType::BannerLoaded:
            Logs::Log("Mopub Banner loaded", unit);
            break;
        case EventType::BannerFailed:
            Logs::Log("Mopub Banner load fail", unit, e.error);
            InvokeFunc::AddInvokeFunc(kLoadRetrySeconds, [] { requestBanner(); });
            break;
        case EventType::BannerClicked:
            Logs::Info("Mopub Banner Clicked", unit);
            break;
        case EventType::InterstitialLoaded:
            Logs::Log("Mopub Interstitial loaded", unit);
            break;
        case EventType::InterstitialFailed:
            Logs::Log("Mopub Interstitial load fail", unit, e.error);
            InvokeFunc::AddInvokeFunc(kLoadRetrySeconds, [] { PrepareFullPage(); });
            break;
        case EventType::InterstitialDismissed:
            Logs::Info("Mopub Interstitial Dismissed", unit);
            PrepareFullPage();
            break;
        case EventType::InterstitialShown:
            Logs::Info("Mopub Interstitial Shown", unit);
            break;
        case EventType::InterstitialClicked:
            Logs::Info("Mopub Interstitial Clicked", unit);
            break;
        case EventType::RewardedLoaded:
            Logs::Log("Mopub RewardedVideo loaded", unit);
            break;
        case EventType::RewardedFailed:
            Logs::Log("Mopub RewardedVideo load fail", unit, e.error);
            // The unit is captured by value, because the event it comes from is gone by the time
            // the retry runs.
            InvokeFunc::AddInvokeFunc(kLoadRetrySeconds, [unit] { ads::requestRewarded(unit); });
            break;
        case EventType::RewardedPlayFailed:
            Logs::Log("Mopub RewardedVideo fail to play", unit, e.error);
            onRewardedPlayFailed(unit);
            break;
        case EventType::RewardedClosed:
            Logs::Info("Mopub RewardedVideo Closed", unit);
            ads::requestRewarded(unit);
            break;
        case EventType::RewardedExpired:
            Logs::Info("Mopub RewardedVideo Expired", unit);
            ads::requestRewarded(unit);
            break;
        case EventType::RewardedShown:
            Logs::Info("Mopub RewardedVideo Shown", unit);
            // A video that reached the screen breaks the row of failures, so the next one to fail
            // gets its own replay.
            s_replayingFailedVideo = false;
            break;
        case EventType::RewardedClicked:
            Logs::Info("Mopub RewardedVideo Clicked", unit);
            break;
        case EventType::RewardGranted: {
            Logs::Info("Mopub RewardedVideo Reward", unit);
            // The callback can be empty here, for instance when the reward was already paid with
            // an interstitial. The end of the video is logged either way.
            if (videoCallback) {
                const Callback reward = videoCallback;
                videoCallback = nullptr;
                reward();
            }
            SDKUtilsWrap::SdkLogEvent("ad_video_over", SDKUtilsWrap::EventParams{{"source", kAdSource}});
            break;
        }
    }
}

// ---- state dump ----

const std::vector<ADWrap::ShowRecord>& ADWrap::InterstitialsShown() {
    return s_interstitials;
}
const std::vector<ADWrap::ShowRecord>& ADWrap::VideosShown() {
    return s_videos;
}

nlohmann::json ADWrap::DumpState() {
    auto list = [](const std::vector<ShowRecord>& records) {
        // Starting from an explicit array makes an empty list come out as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (const ShowRecord& r : records) out.push_back({{"from", r.from}, {"time", r.time}});
        return out;
    };
    nlohmann::json out;
    out["banner"] = ads::bannerVisible();
    out["interstitials"] = list(s_interstitials);
    out["videos"] = list(s_videos);
    out["onScreen"] = ads::onScreen();
    return out;
}

void ADWrap::ResetForTests() {
    // The waiting retry goes first, or it would fire later into the cleared state. With Instance
    // null again, Init can run from the start.
    cancelShowWhenLoad();
    videoCallback = nullptr;
    rewardKeys.clear();
    fullPageInterval = 38.0f;
    inited = false;
    Instance = nullptr;
    s_instance.reset();
    s_interstitials.clear();
    s_videos.clear();
    s_replayingFailedVideo = false;
    ads::reset();
}

}  // namespace game
