// ADWrap: the game's only door to the ad network: one banner unit, one interstitial unit (the
// "full page") and the rewarded-video units of the configuration, in their order.
//   Interstitials: at most one attempt per fullPageInterval seconds (the stamp lives in the data
//   cache under "LastFullPageTime" and is set before the readiness test, so an attempt that
//   finds nothing still starts a new interval); `showWhenLoad` ignores the interval and tries
//   again every 0.5 seconds until an interstitial shows. One such wait runs at a time: a newer
//   one takes its place, and any interstitial that shows ends it.
//   Rewarded videos: the first ready unit plays; with none ready the loading window waits 3
//   seconds for one retry, then an interstitial pays the reward at once, or the player is told
//   "NoAdsToShow". The reward comes only from the network's reward event.
//   After the network's initialised event each unit keeps one ad loading; failed loads are
//   asked again 5 seconds later, without end.
//   The state dump's "ads" section lists the banner and what was shown, with its source.
// What the player sees around a video (the loading overlay while it waits, the "NoAdsToShow"
// message) belongs to the screens above: the composition root hands them in as `prompts`, and
// a part left empty shows nothing.
// All static; the one instance (Instance) only receives the network's events. Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Callback.h"

namespace engine::ads {
struct Event;
}

namespace game {

class ADWrap {
public:
    using Callback = game::Callback;

    // The screens' side of a video request.
    struct Prompts {
        std::function<void(const std::string& message)> showMessage;  // a message with one OK
        std::function<void()> beginWait;                              // one more caller waits
        std::function<void()> endWait;                                // one caller stops waiting
    };
    static Prompts prompts;
    static constexpr float kVideoRetrySeconds = 3.0f;
    static constexpr float kShowWhenLoadRetrySeconds = 0.5f;
    static constexpr float kLoadRetrySeconds = 5.0f;
    static constexpr float kBannerHeight = 50.0f;

    static Callback videoCallback;
    static std::vector<std::string> rewardKeys;
    static float fullPageInterval;
    static bool inited;
    static ADWrap* Instance;

    static void Init();
    static void ShowVideo(Callback callback, const std::string& clickSource);
    static void PrepareVideo();
    static bool IsVideoPrepared();
    static bool ShowFullPage(const std::string& from, bool showWhenLoad);
    static void PrepareFullPage();
    static bool IsFullPagePrepared();
    static void ClearFullPageInterval();
    static void ShowBanner();
    static void DestroyBanner();

    void OnAppPause(bool pause);
    void OnDisabled();

    // What the player was shown in this run, for the state dump.
    struct ShowRecord {
        std::string from;
        double time = 0;
    };
    static const std::vector<ShowRecord>& InterstitialsShown();
    static const std::vector<ShowRecord>& VideosShown();
    static nlohmann::json DumpState();

    static void ResetForTests();

private:
    void initialise();
    void onEvent(const engine::ads::Event& e);
    void onSdkInitialized();
    void onRewardedPlayFailed(const std::string& unitId);
    static void requestBanner();
    // fromCaller: a screen asked (not the retry or the replay of a video that failed to play).
    static void showVideo(Callback callback, const std::string& clickSource, bool fromCaller);
    static void noVideoAtAll();
    static void showNoAds();
};

}  // namespace game
