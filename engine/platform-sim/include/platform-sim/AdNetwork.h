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
//     The overlay swallows taps: nothing under an ad can be pressed. The ads' screens are
//     templates (assets/ads/views/); their close button sits 56 units in from the top right
//     corner, and closeButtonDesign() answers where it is, so scripts can `click` it; the
//     call-to-action button on an ad sends its clicked event.
//   - What the ads show of the product they advertise (its pictures, slogan, button labels and
//     the frame's sprites) is the app's Creative, set before the first show; the templates name
//     where each part of it goes. The default is blank: ads still load, show, count down and
//     close. An ad whose template cannot be built fails to show (logged): a rewarded one with
//     its play-failed event, an interstitial shown and dismissed at once.
// Main thread only; state is static, reset() clears it (tests).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

// "fill=F,latency=S,video=S,fail=load|play|none", any subset in any order (F from 0 to 1, S from 0
// to 3600 seconds); false with a one-line reason on bad text (settings untouched then).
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

// One picture of a creative: a sprite on a rectangle, placed from its parent's centre (the
// banner icon: from the banner's left edge). An empty sprite leaves the picture out.
struct Picture {
    std::string name = "Picture";  // node name, as the state dump shows it
    std::string sprite;            // resource path, e.g. "ui/button"
    Vec2 size{};
    Vec2 position{};
    float rotation = 0;  // degrees, counter-clockwise
    float scale = 1;
};

// The sprites of the frame the network draws around a creative; empty ones draw a plain colour.
struct Skin {
    std::string pill;  // the "Ad" marks
    std::string close, closePressed;
    std::string closeWait;  // behind the close button's countdown
    std::string playButton, playButtonPressed;      // the interstitial's call to action
    std::string rewardButton, rewardButtonPressed;  // the rewarded video's call to action
    std::string screen;                             // the rewarded video's screen
    std::string barFrame, barFill;                  // the rewarded video's progress bar
};

// What the house ads show. The full-screen ads turn the showpiece, with its parts on it, as
// their "video".
struct Creative {
    Picture bannerIcon;
    std::string bannerSlogan;
    std::string logo;  // full-screen ads, above the showpiece
    std::string rays;  // the interstitial, behind the showpiece
    Picture showpiece{"Showpiece", {}, {360, 360}};
    std::vector<Picture> parts;
    std::string tagline, subline;  // the interstitial's two lines under the showpiece
    std::string playLabel;         // the interstitial's call to action
    std::string rewardLabel;       // the rewarded video's call to action
    Skin skin;
};

// A creative from a JSON object with the fields above under the same names ("skin" an object
// of the Skin fields; a picture {"name", "sprite", "size": [w, h], "position": [x, y],
// "rotation", "scale"}); fields left out keep their defaults. A part may give "around":
// {"angle", "radius"} instead of a position and rotation: it then stands on that circle,
// pointing outward. False with a one-line reason on bad data (out untouched then).
bool parseCreative(const nlohmann::json& data, Creative& out, std::string& error);
// Sets the creative the next ads are built with (kept until reset()).
void setCreative(Creative creative);
// Reads and sets the creative in the JSON resource at resourcePath; bad or missing data is
// logged ("ads" tag) and leaves the current creative. Returns whether it was set.
bool loadCreative(std::string_view resourcePath);
const Creative& creative();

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

// Registers the components the ads' templates are built from (done before the first ad shows;
// tools that check templates without showing one call it themselves).
void registerTemplateTypes();

void reset();  // tests: settings, creative, units, listener, queue, overlay and hook all dropped

}  // namespace engine::ads
