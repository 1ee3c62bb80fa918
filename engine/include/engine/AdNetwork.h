// AdNetwork: a local ad network with the contract of a mediation SDK, drawing our own house ads.
//   - initialize(config) once; the "SDK initialised" event follows on the next delivery.
//   - Units are declared by id per format (banner, interstitial, rewarded). A request loads one
//     ad for a unit after `latencySeconds`; it fills with probability `fill`, else fails with
//     "No fill" (fail=load: every load fails with "Network error"). A unit holds at most one
//     ad: asking again while one is loading or ready is ignored. A rewarded ad left ready for
//     `expireSeconds` expires.
//   - Shows: an interstitial covers everything with a close button that appears after
//     kCloseDelaySeconds; a rewarded video covers everything with a visible countdown and a
//     close button from the start. The reward is granted only when the countdown ends; closing
//     earlier sends "closed" alone. fail=play: a rewarded show fails to play instead.
//   - The banner is requested at bottom centre, one canvas wide and kBannerHeight high, and is
//     drawn once loaded and shown.
//   - Events carry the unit id (and the error text for failures). They are queued and handed to
//     the listener from a frame-loop hook after the Input stage, on the main thread, never from
//     inside a call. Timers run on the frame clock (unscaled frame time): moving the device
//     clock does not hurry a load or a video; pause() stops the video clock and the close timer.
//   - Everything is drawn on its own root Canvas (sortingOrder kSortingOrder) above every other.
//     The overlay swallows taps: nothing under an ad can be pressed. The close button sits with
//     its centre at kCloseButtonDesign (design coordinates, from the top right corner), so
//     scripts can `click` it; "GET IT" on an ad sends its clicked event.
// Main thread only; state is static, reset() clears it (tests).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine::ads {

enum class Format { Banner, Interstitial, Rewarded };
enum class Failure { None, Load, Play };

struct Settings {
    double fill = 1.0;            // chance that a load fills, 0..1
    double latencySeconds = 1.0;  // from a request to its loaded or failed event
    double videoSeconds = 5.0;    // length of a rewarded video
    Failure failure = Failure::None;
    double expireSeconds = 4 * 3600.0;  // a ready rewarded ad left this long expires
    uint64_t seed = 0x5eedad5ULL;       // fill draws; the game's own random numbers are untouched
};

// "fill=F,latency=S,video=S,fail=load|play|none", any subset in any order; false with a
// one-line reason on bad text (settings untouched then).
bool parseSettings(const std::string& text, Settings& out, std::string& error);
void configure(Settings settings);
const Settings& settings();

// The mediation set-up handed to initialize. The network entries are kept as given.
struct MediatedNetwork {
    std::string name;
    std::vector<std::pair<std::string, std::string>> config;
};
struct SdkConfig {
    std::string adUnitId;
    bool logging = false;
    bool allowLegitimateInterest = false;
    std::vector<MediatedNetwork> networks;
};

enum class EventType {
    SdkInitialized,
    BannerLoaded,
    BannerFailed,
    BannerClicked,
    InterstitialLoaded,
    InterstitialFailed,
    InterstitialDismissed,
    InterstitialShown,
    InterstitialClicked,
    RewardedLoaded,
    RewardedFailed,
    RewardedPlayFailed,
    RewardedClosed,
    RewardedExpired,
    RewardedShown,
    RewardedClicked,
    RewardGranted,
};
struct Event {
    EventType type;
    std::string unitId;
    std::string error;  // failures only
};
using Listener = std::function<void(const Event&)>;
// One listener (the game's wrapper); set before initialize.
void setListener(Listener listener);

void initialize(const SdkConfig& config);
bool initialized();  // the initialised event has been delivered
const SdkConfig& config();
void enableLocation(bool on);

void declareUnits(Format format, const std::vector<std::string>& unitIds);
// Pause state of the app (going to the background and back).
void pause(bool paused);

inline constexpr float kBannerHeight = 50;
inline constexpr double kCloseDelaySeconds = 2.0;
inline constexpr int kSortingOrder = 30000;
inline constexpr Vec2 kCloseButtonFromTopRight{56, 56};

enum class BannerPosition { BottomCenter };
// Loads the banner of the unit; its size is clamped to one canvas wide.
void requestBanner(const std::string& unitId, BannerPosition position, Vec2 size);
void showBanner(const std::string& unitId, bool show);
void destroyBanner(const std::string& unitId);
bool bannerVisible();  // a banner is loaded, shown and on screen

void requestInterstitial(const std::string& unitId, const std::string& keywords = {},
                         const std::string& userDataKeywords = {});
bool interstitialReady(const std::string& unitId);
void showInterstitial(const std::string& unitId);

void requestRewarded(const std::string& unitId);
bool rewardedReady(const std::string& unitId);
void showRewarded(const std::string& unitId, const std::string& customData = {});

// What is on screen: "interstitial", "rewarded" or "" (none); and the close button's centre in
// design coordinates while it can be pressed.
std::string onScreen();
std::optional<Vec2> closeButtonDesign();
// Closes the ad on screen as its close button would (no-op while the button is not there yet).
void close();

// Adds the "adNetwork" section (units and their states, what is on screen) to the state dump.
void installDumpSection();

void reset();  // tests: settings, units, listener, queue, overlay and hook all dropped

}  // namespace engine::ads
