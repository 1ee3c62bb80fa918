/*
 * Plays the part of an ad network inside the app: units load after a delay, fill or fail as the
 * settings say, and their ads are drawn through the views. The public calls mostly change one
 * shared State and queue events. A tick hooked after the input stage then moves the clock, ends
 * loads, updates what is on screen and hands the queued events to the listener. A unit has to be
 * declared before it is requested, and its load has to end before it can be shown. State has no
 * lock, so calls belong on the thread that runs the frame loop.
 */
#include "platform-sim/AdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AdNetworkViews.h"
#include "engine/Automation.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/NumberText.h"

namespace engine::ads {
namespace {

constexpr std::string_view kModule = "ads";

enum class UnitState { Idle, Loading, Ready };

// A unit goes from Idle to Loading to Ready and back to Idle once its ad is shown, expires or
// fails to load. It holds one ad at most.
struct Unit {
    Format format = Format::Banner;
    UnitState state = UnitState::Idle;
    double dueAt = 0;       // frame clock: when the load in flight ends
    double readySince = 0;  // frame clock: when it became ready
};

// `shown` records the app's wish apart from the load, so showBanner may come before the ad is
// ready. The view exists only while both hold, as syncBannerView sees to.
struct Banner {
    std::string unitId;  // empty: no banner requested
    Vec2 size{};
    bool shown = false;
    views::BannerView view;
};

struct Showing {
    Format format = Format::Interstitial;
    std::string unitId;
    double elapsed = 0;  // seconds on screen, paused while the app is in the background
    bool rewarded = false;
    views::FullScreenView view;
};

struct State {
    Settings settings;
    Creative creative;
    SdkConfig config;
    Listener listener;
    // Set by the call itself, while `initialized` turns true only when the tick delivers
    // SdkInitialized. The gap imitates a set-up that takes time.
    bool initRequested = false;
    bool initialized = false;
    bool location = false;
    bool paused = false;
    std::map<std::string, Unit> units;
    Banner banner;
    std::optional<Showing> showing;
    std::deque<Event> queue;
    // The sum of unscaled frame times since the hook was added. pause() does not stop it, so loads
    // and expiry go on while an ad on screen stands still.
    double frameClock = 0;
    int hookId = 0;
    std::mt19937_64 rng{Settings{}.seed};
};

State& state() {
    static State s;
    return s;
}

const char* formatName(Format f) {
    switch (f) {
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
    }
    return "?";
}

const char* stateName(UnitState s) {
    switch (s) {
        case UnitState::Idle:
            return "idle";
        case UnitState::Loading:
            return "loading";
        case UnitState::Ready:
            return "ready";
    }
    return "?";
}

// Only queues the event; the listener hears of it from a tick. A caller never gets its listener
// called back in the middle of its own call, but the hook has to be in place for delivery.
void push(EventType type, const std::string& unit, std::string error = {}) {
    state().queue.push_back(Event{type, unit, std::move(error)});
}

void tick(const FrameTime& t);

// Id 0 means not hooked. Adding the tick twice would run the clock at double speed and age ads
// twice as fast.
void ensureHook() {
    State& s = state();
    if (s.hookId == 0) s.hookId = FrameLoop::addAfter(Stage::Input, tick);
}

// The pointer stays good while other units are declared, as std::map does not move its elements.
// It dies with reset().
Unit* findUnit(const std::string& id, Format format, const char* call) {
    auto it = state().units.find(id);
    if (it == state().units.end() || it->second.format != format) {
        log::warn(kModule,
                  std::string(call) + ": no " + formatName(format) + " unit '" + id + "' was declared");
        return nullptr;
    }
    return &it->second;
}

// At clock 10 with a latency of 1.5 the load is due at 11.5. Even with no latency it ends in a
// tick and not here, so a result always arrives after the request has returned.
void startLoad(Unit& unit) {
    if (unit.state != UnitState::Idle) return;  // one ad per unit: the one in hand or in flight
    unit.state = UnitState::Loading;
    unit.dueAt = state().frameClock + std::max(0.0, state().settings.latencySeconds);
    ensureHook();
}

// The forced failure and the two extremes answer without drawing, so they use up no random number.
// In between the test is strict: with fill 0.3 a draw of 0.25 fills and one of 0.3 does not.
bool drawFill() {
    State& s = state();
    if (s.settings.failure == Failure::Load) return false;
    if (s.settings.fill >= 1) return true;
    if (s.settings.fill <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(s.rng) < s.settings.fill;
}

// A failed load returns the unit to Idle so that it can be requested again. Nothing retries by
// itself.
void finishLoad(const std::string& id, Unit& unit) {
    const bool filled = drawFill();
    const std::string error = state().settings.failure == Failure::Load ? "Network error" : "No fill";
    unit.state = filled ? UnitState::Ready : UnitState::Idle;
    unit.readySince = state().frameClock;
    switch (unit.format) {
        case Format::Banner:
            push(filled ? EventType::BannerLoaded : EventType::BannerFailed, id, filled ? "" : error);
            break;
        case Format::Interstitial:
            push(filled ? EventType::InterstitialLoaded : EventType::InterstitialFailed, id,
                 filled ? "" : error);
            break;
        case Format::Rewarded:
            push(filled ? EventType::RewardedLoaded : EventType::RewardedFailed, id, filled ? "" : error);
            break;
    }
}

// Compares the banner that should exist with the one that does, and builds or destroys the view to
// match. Running every tick, it needs no call from the places that change the wish or the unit.
void syncBannerView() {
    Banner& b = state().banner;
    const auto it = state().units.find(b.unitId);
    const bool want =
        !b.unitId.empty() && b.shown && it != state().units.end() && it->second.state == UnitState::Ready;
    Node* node = b.view.node.get();
    if (want && !node) {
        // Copied for the click handler, which outlives this call and must not depend on the
        // Banner's own field.
        const std::string id = b.unitId;
        b.view = views::makeBanner(state().creative, b.size.x, b.size.y, [id] { push(EventType::BannerClicked, id); });
    } else if (!want && node) {
        node->destroy();
        b.view = {};
    }
}

void dismiss() {
    State& s = state();
    if (!s.showing) return;
    // Moved out before the reset, which destroys the Showing while its node, format and unit id
    // are still needed below.
    Showing showing = std::move(*s.showing);
    s.showing.reset();
    if (Node* n = showing.view.node.get()) n->destroy();
    push(
        showing.format == Format::Interstitial ? EventType::InterstitialDismissed : EventType::RewardedClosed,
        showing.unitId);
}

// A rewarded video can be closed at once, even before the reward is earned; an interstitial only
// after its delay.
bool closeAvailable() {
    const State& s = state();
    if (!s.showing) return false;
    return s.showing->format == Format::Rewarded || s.showing->elapsed >= kCloseDelaySeconds;
}

// Brings the ad on screen up to date with its elapsed time. The show calls run it with 0 so that
// the button, countdown and bar are right before the first tick.
void updateShowing(float dt) {
    State& s = state();
    if (!s.showing) return;
    Showing& sh = *s.showing;
    // Everything below is worked out from `elapsed`, so holding it back freezes the turning, the
    // countdown and the reward together.
    if (!s.paused) sh.elapsed += dt;
    // The angle comes from the total time and not from steps, so it does not drift: after 2
    // seconds it is -280 degrees.
    if (Node* piece = sh.view.showpiece.get())
        piece->setLocalEulerAngles({0, 0, static_cast<float>(-sh.elapsed * 140.0)});
    if (sh.format == Format::Interstitial) {
        if (Node* c = sh.view.closeButton.get()) c->setActive(closeAvailable());
        if (ui::Text* t = sh.view.countdown.get()) {
            // Rounded up, so 2.3 seconds left reads 3. It reaches 0 just as closeAvailable turns
            // true, and the countdown's parent node gives way to the close button.
            const int left = static_cast<int>(std::ceil(kCloseDelaySeconds - sh.elapsed));
            if (Node* mark = t->node()->parent()) mark->setActive(left > 0);
            t->setText(std::to_string(std::max(left, 0)));
        }
        return;
    }
    const double length = std::max(0.0, s.settings.videoSeconds);
    // The flag keeps the grant to one per showing, since `elapsed` stays past the length on every
    // later tick.
    if (!sh.rewarded && sh.elapsed >= length) {
        sh.rewarded = true;
        push(EventType::RewardGranted, sh.unitId);
    }
    if (ui::Text* t = sh.view.countdown.get()) {
        const int left = static_cast<int>(std::ceil(length - sh.elapsed));
        t->setText(sh.rewarded ? "Reward earned!"
                               : "Reward in " + std::to_string(std::max(left, 0)) + " s");
    }
    // A video of no length counts as full, which also avoids dividing by zero.
    if (ui::Image* bar = sh.view.progress.get())
        bar->setFillAmount(length > 0 ? static_cast<float>(std::min(1.0, sh.elapsed / length)) : 1.0f);
}

// Delivery comes last, so listeners see units and views already settled for this frame.
void tick(const FrameTime& t) {
    State& s = state();
    s.frameClock += t.unscaledDt;
    for (auto& [id, unit] : s.units) {
        // As the expiry test is the other branch, an ad that became ready in this tick cannot
        // expire before the next one.
        if (unit.state == UnitState::Loading && unit.dueAt <= s.frameClock) {
            finishLoad(id, unit);
        } else if (unit.format == Format::Rewarded && unit.state == UnitState::Ready &&
                   s.frameClock - unit.readySince >= s.settings.expireSeconds) {
            unit.state = UnitState::Idle;
            push(EventType::RewardedExpired, id);
        }
    }
    updateShowing(t.unscaledDt);
    syncBannerView();

    // Events raised while the listener runs wait for the next frame, so a listener that asks
    // again at once never loops inside one delivery.
    std::deque<Event> due;
    // The swap also keeps the loop's iterators good: what a listener pushes goes into the queue
    // and not into `due`.
    due.swap(s.queue);
    for (const Event& e : due) {
        // Set just before the listener is told, and set even when there is no listener.
        if (e.type == EventType::SdkInitialized) s.initialized = true;
        if (!s.listener) continue;
        // One failing handler must not cost the rest of the queue its delivery, nor break the
        // frame.
        try {
            s.listener(e);
        } catch (const std::exception& ex) {
            log::error(kModule, std::string("an ad event handler failed: ") + ex.what());
        }
    }
}

// The whole text has to be a finite number: "1.5s", an empty text, "inf" and "nan" are all
// refused. The range checks of parseSettings rely on this, as NaN would pass both comparisons.
bool parseDouble(std::string_view text, double& out) {
    auto [end, ec] = number::fromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

// A load or a video longer than an hour is a typo: the run would sit in it for good (a video of
// 1e308 seconds never ends).
constexpr double kLongestSeconds = 3600;

// Reads a list such as "fill=0.5,latency=2" into a copy of `out`, which is replaced only if every
// item is good. Keys not named keep their value, and a repeated key takes the last one. An empty
// text changes nothing and succeeds, but an empty item between two commas is refused.
bool parseSettings(const std::string& text, Settings& out, std::string& error) {
    Settings s = out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) {
            error = "'" + item + "' is not key=value";
            return false;
        }
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        double number = 0;
        if (key == "fill") {
            if (!parseDouble(value, number) || number < 0 || number > 1)
                return error = "fill needs 0..1", false;
            s.fill = number;
        } else if (key == "latency") {
            if (!parseDouble(value, number) || number < 0 || number > kLongestSeconds)
                return error = "latency needs seconds from 0 to 3600", false;
            s.latencySeconds = number;
        } else if (key == "video") {
            if (!parseDouble(value, number) || number < 0 || number > kLongestSeconds)
                return error = "video needs seconds from 0 to 3600", false;
            s.videoSeconds = number;
        } else if (key == "fail") {
            if (value == "load")
                s.failure = Failure::Load;
            else if (value == "play")
                s.failure = Failure::Play;
            else if (value == "none")
                s.failure = Failure::None;
            else
                return error = "fail needs load, play or none", false;
        } else {
            error = "unknown ad setting '" + key + "'";
            return false;
        }
    }
    out = s;
    return true;
}

// An ad already on screen keeps its look, because views read the creative only when they are
// built.
void setCreative(Creative creative) { state().creative = std::move(creative); }
const Creative& creative() { return state().creative; }

// Seeding again restarts the random sequence, so equal settings and calls give equal fills. A load
// in flight keeps its due time but is filled or failed by the new settings.
void configure(Settings settings) {
    state().settings = settings;
    state().rng.seed(settings.seed);
}
const Settings& settings() {
    return state().settings;
}

// Events that fall due while no listener is set are dropped, so set it before the first call whose
// answer matters.
void setListener(Listener listener) {
    state().listener = std::move(listener);
}

void initialize(const SdkConfig& config) {
    State& s = state();
    if (s.initRequested) {
        log::warn(kModule, "initialize called twice; the first set-up stays");
        return;
    }
    s.initRequested = true;
    s.config = config;  // kept, never logged: network entries may hold keys
    push(EventType::SdkInitialized, config.adUnitId);
    ensureHook();
}
bool initialized() {
    return state().initialized;
}
const SdkConfig& config() {
    return state().config;
}
void enableLocation(bool on) {
    state().location = on;
}

// Declaring a unit again with the same format keeps its state. Empty ids are skipped because an
// empty id stands for "no banner" elsewhere.
void declareUnits(Format format, const std::vector<std::string>& unitIds) {
    for (const std::string& id : unitIds) {
        if (id.empty()) continue;
        auto [it, added] = state().units.try_emplace(id);
        if (!added && it->second.format != format) {
            log::warn(kModule, "unit '" + id + "' declared again as another format; the first stays");
            continue;
        }
        // A new entry starts out with the default Banner format, so the real one is written here.
        it->second.format = format;
    }
}

void pause(bool paused) {
    state().paused = paused;
}

// There is one banner at a time, so asking for another unit first takes the old one down. That
// also clears `shown`, and showBanner has to be called again. The width is cut to the canvas: 800
// asked on a canvas of 720 gives 720.
void requestBanner(const std::string& unitId, BannerPosition, Vec2 size) {
    Unit* unit = findUnit(unitId, Format::Banner, "requestBanner");
    if (!unit) return;
    Banner& b = state().banner;
    if (!b.unitId.empty() && b.unitId != unitId) destroyBanner(b.unitId);
    b.unitId = unitId;
    b.size = {std::min(size.x, Screen::canvasSize().x), size.y};
    startLoad(*unit);
}

// Only records the wish; the view appears or goes in the next tick. The banner has to be requested
// under this id first.
void showBanner(const std::string& unitId, bool show) {
    Banner& b = state().banner;
    if (b.unitId != unitId) {
        log::warn(kModule, "showBanner: banner '" + unitId + "' was not requested");
        return;
    }
    b.shown = show;
    ensureHook();
}

void destroyBanner(const std::string& unitId) {
    Banner& b = state().banner;
    if (b.unitId != unitId) return;
    if (Node* n = b.view.node.get()) n->destroy();
    b = Banner{};
    if (auto it = state().units.find(unitId); it != state().units.end()) it->second.state = UnitState::Idle;
}

// Asks for the node and not the `shown` flag, so it stays false until the load has ended and a
// tick has built the view.
bool bannerVisible() {
    const Banner& b = state().banner;
    return b.view.node.get() != nullptr;
}

void requestInterstitial(const std::string& unitId, const std::string&, const std::string&) {
    if (Unit* unit = findUnit(unitId, Format::Interstitial, "requestInterstitial")) startLoad(*unit);
}

// Looks the unit up itself instead of through findUnit, so polling an undeclared id logs nothing.
bool interstitialReady(const std::string& unitId) {
    auto it = state().units.find(unitId);
    return it != state().units.end() && it->second.format == Format::Interstitial &&
           it->second.state == UnitState::Ready;
}

// A refusal here is only logged and sends no event, so a caller waiting for the dismissal should
// check interstitialReady first.
void showInterstitial(const std::string& unitId) {
    State& s = state();
    Unit* unit = findUnit(unitId, Format::Interstitial, "showInterstitial");
    if (!unit) return;
    if (unit->state != UnitState::Ready) {
        log::warn(kModule, "showInterstitial: no interstitial is ready on '" + unitId + "'");
        return;
    }
    if (s.showing) {
        log::warn(kModule, "showInterstitial: another ad is on screen");
        return;
    }
    // The ad is spent before its view is built, so a view that cannot be built costs it too and a
    // new request is needed.
    unit->state = UnitState::Idle;
    ensureHook();
    auto view =
        views::makeInterstitial(s.creative, [] { close(); }, [unitId] { push(EventType::InterstitialClicked, unitId); });
    // Both events are still sent, so an app that paused its game until the dismissal is not left
    // waiting.
    if (!view.node) {
        log::error(kModule, "showInterstitial: the interstitial cannot be built; it closes at once");
        push(EventType::InterstitialShown, unitId);
        push(EventType::InterstitialDismissed, unitId);
        return;
    }
    s.showing.emplace();
    s.showing->format = Format::Interstitial;
    s.showing->unitId = unitId;
    s.showing->view = std::move(view);
    updateShowing(0);
    push(EventType::InterstitialShown, unitId);
}

void requestRewarded(const std::string& unitId) {
    if (Unit* unit = findUnit(unitId, Format::Rewarded, "requestRewarded")) startLoad(*unit);
}

bool rewardedReady(const std::string& unitId) {
    auto it = state().units.find(unitId);
    return it != state().units.end() && it->second.format == Format::Rewarded &&
           it->second.state == UnitState::Ready;
}

// Once the unit is known, each refusal is answered with RewardedPlayFailed; an undeclared unit is
// only logged.
void showRewarded(const std::string& unitId, const std::string&) {
    State& s = state();
    Unit* unit = findUnit(unitId, Format::Rewarded, "showRewarded");
    if (!unit) return;
    // Hooked before the checks, because their failure events also need a tick to be delivered.
    ensureHook();
    if (unit->state != UnitState::Ready) {
        push(EventType::RewardedPlayFailed, unitId, "No video is ready");
        return;
    }
    // Spent from here on, so any failure below needs a fresh requestRewarded before another try.
    unit->state = UnitState::Idle;
    if (s.showing) {
        push(EventType::RewardedPlayFailed, unitId, "Another ad is on screen");
        return;
    }
    if (s.settings.failure == Failure::Play) {
        push(EventType::RewardedPlayFailed, unitId, "The video could not be played");
        return;
    }
    auto view = views::makeRewarded(s.creative, [] { close(); }, [unitId] { push(EventType::RewardedClicked, unitId); });
    if (!view.node) {
        log::error(kModule, "showRewarded: the rewarded video cannot be built");
        push(EventType::RewardedPlayFailed, unitId, "The video could not be played");
        return;
    }
    s.showing.emplace();
    s.showing->format = Format::Rewarded;
    s.showing->unitId = unitId;
    s.showing->view = std::move(view);
    updateShowing(0);
    push(EventType::RewardedShown, unitId);
}

std::string onScreen() {
    const State& s = state();
    if (!s.showing) return "";
    return s.showing->format == Format::Interstitial ? "interstitial" : "rewarded";
}

// The button's centre in design coordinates, or nothing while a press would be ignored.
// closeAvailable being true also guarantees that `showing` holds a value below.
std::optional<Vec2> closeButtonDesign() {
    if (!closeAvailable()) return std::nullopt;
    Node* button = state().showing->view.closeButton.get();
    const auto* rect = button ? button->getComponent<ui::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->designCentre();
}

// Asks again whether closing is allowed, so an early press, or a second one after the ad has gone,
// does nothing.
void close() {
    if (closeAvailable()) dismiss();
}

// The section reads the state each time it is dumped, so it stays right after reset().
// "bannerShown" is the app's wish and can be true while the banner is still loading.
void installDumpSection() {
    automation::setDumpSection("adNetwork", [] {
        const State& s = state();
        nlohmann::json out;
        out["initialized"] = s.initialized;
        out["onScreen"] = onScreen();
        out["closeButton"] = closeAvailable();
        out["bannerShown"] = s.banner.shown;
        nlohmann::json units = nlohmann::json::array();
        for (const auto& [id, unit] : s.units)
            units.push_back(
                {{"id", id}, {"format", formatName(unit.format)}, {"state", stateName(unit.state)}});
        out["units"] = std::move(units);
        return out;
    });
}

// The hook and the nodes have to go first, as the fresh State forgets the hook id and the handles
// that reach them. Settings, creative, listener and queued events are lost too, and an ad on
// screen goes without a dismissal event.
void reset() {
    State& s = state();
    if (s.hookId) FrameLoop::remove(s.hookId);
    if (s.showing)
        if (Node* n = s.showing->view.node.get()) n->destroy();
    if (Node* n = s.banner.view.node.get()) n->destroy();
    s = State{};
}

}  // namespace engine::ads
