// zestwick in a browser page: the web build's entry. main() mounts the saved game's folder from
// the browser's store and returns; once it is read in, the game opens in the page's canvas and
// the browser drives the frames (requestAnimationFrame through emscripten_set_main_loop).
//   - The page hidden (another tab, the phone locked) is the background step, shown again the
//     foreground step, taken at once from the browser's event, while the page can still save.
//   - The store writes itself back after every write (engine/web/Browser.h) and once more when
//     the page is hidden or closed.
//   - Copy and share use the page's clipboard and share sheet.
//   - The site serves the game's own server files: the remote switch is fetched from the page's
//     folder, and the terms and privacy links open there.
//   - The language: the browser's list (navigator.languages), or the page's ?lang=CODE passed in
//     as the desktop's --language. The game's own rules pick the table before the display opens,
//     and the page fetches that language's faces (Arabic, Devanagari, a CJK cut) into the file
//     system first (Module.zestwickFetchFonts), so the text engine finds them; an English player
//     fetches none.
//   - zestwick_set_paused() holds the game as a hidden page does (the page asks while a phone is
//     held sideways).
//   - zestwick_dump() answers the automation's state dump (Module.zestwickDump() in the page),
//     zestwick_click_point() where a button is (Module.zestwickClickPoint()), zestwick_frame_cost()
//     what the frames cost the game (Module.zestwickFrameCost()), zestwick_throw_clear() whether a
//     tap now throws clear (the page tests play by touch).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "AppLifecycle.h"
#include "BuildSettings.h"
#include "FrameCost.h"
#include "GameStart.h"
#include "ThrowCheck.h"
#include "Options.h"
#include "content/GameConfigWrap.h"
#include "content/GameLocalizationWrap.h"
#include "engine/AppIdentity.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Clipboard.h"
#include "engine/Clock.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/web/Browser.h"
#include "platform-sim/AdNetwork.h"
#include "root/AppMain.h"
#include <nlohmann/json.hpp>

namespace {

// clang-format off
// Whether the page's address asks for `name` (?autoplay: the game plays itself, for the
// memory measurement over a long run).
EM_JS(int, zw_page_flag, (const char* name), {
    return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0;
});
// Asks the page for the faces of `language` (web/site/index.html); zestwick_fonts_ready() runs
// once they are in the file system, or failed to come (the text then shows boxes, never hangs).
EM_JS(void, zw_fetch_fonts, (const char* language), {
    var code = UTF8ToString(language);
    var done = function() { Module._zestwick_fonts_ready(); };
    if (!Module.zestwickFetchFonts) return done();
    Module.zestwickFetchFonts(code).then(done, function(e) {
        console.log('the faces of ' + code + ' did not load: ' + e);
        done();
    });
});
// clang-format on

using Clock = std::chrono::steady_clock;

std::unique_ptr<engine::Display> g_display;
Clock::time_point g_lastFrame;

void frame() {
    // Events first: a page shown again takes its foreground step in this very frame.
    if (app::lifecycle::inBackground()) {
        g_display->pollEvents();
        g_lastFrame = Clock::now();  // the time away is no frame time
        return;
    }
    app::web_frame_cost::frameBegins();
    const auto now = Clock::now();
    // A tab that was throttled must not turn its pause into one giant physics step.
    const float dt = std::min(std::chrono::duration<float>(now - g_lastFrame).count(), 0.1f);
    g_lastFrame = now;
    engine::FrameLoop::step(dt);
    app::web_throw_check::sample(dt);
    app::web_frame_cost::frameEnds();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    // SDL's own listener has queued the window's hidden/shown event; handling it now runs the
    // background step before the browser may freeze the page.
    if (g_display) g_display->pollEvents();
    if (event->hidden) engine::web::syncStorageIfChanged(engine::Preferences::filePath());
    return EM_FALSE;
}

const char* onUnload(int, const void*, void*) {
    engine::web::syncStorageIfChanged(engine::Preferences::filePath());
    return nullptr;  // no "leave the page?" question
}

// Hidden or held: either keeps the game in the background step.
bool g_hidden = false;
bool g_held = false;

void applyBackground() {
    const bool away = g_hidden || g_held;
    if (away == app::lifecycle::inBackground()) return;
    if (away) {
        app::lifecycle::goBackground();
        engine::Audio::setPaused(true);
    } else {
        app::lifecycle::goForeground();
        engine::Audio::setPaused(false);
    }
}

void toBackground() {
    g_hidden = true;
    applyBackground();
}

void toForeground() {
    g_hidden = false;
    applyBackground();
}

// The canvas's size in CSS pixels: the page fits it to the viewport (any upright shape from 3:4
// to 9:21, letterboxed beyond those) before the game starts.
void canvasSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = std::max(1, static_cast<int>(w));
    height = std::max(1, static_cast<int>(h));
}

// What the page's address asked for (the arguments the page passes: --language).
app::Options g_pageOptions;

// The table the game is about to show, by the rules it starts with (AppMain::awake loads them
// again, a few milliseconds).
std::string shownLanguage() {
    game::GameConfigWrap::LoadConfig();
    game::AppMain::LoadLanguages();
    game::GameLocalizationWrap::languageOverride = g_pageOptions.language;
    return game::GameLocalizationWrap::ShownLanguage(game::GameLocalizationWrap::GetSystemDefaultLanguage());
}

void openInPage() {
    engine::Random::seed(engine::Random::next64());
    engine::Input::install();
    engine::Clipboard::setBackend(engine::web::clipboardText, engine::web::copyToClipboard);

    // The game draws in painter's order and never tests depth: a depth buffer would only be
    // one more full-canvas buffer for the browser's GL to clear every frame.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    engine::DisplayDef def;
    canvasSize(def.width, def.height);
    def.headless = false;
    g_display = engine::Display::open(def);
    if (!g_display) {
        EM_ASM(if (Module.zestwickFailed) Module.zestwickFailed("this browser cannot draw the game"));
        return;
    }
    g_display->setCallbacks({toBackground, toForeground, app::lifecycle::quit, nullptr});
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_beforeunload_callback(nullptr, onUnload);

    app::Options options;  // a page has no command line: the defaults of a plain start
    options.language = g_pageOptions.language;
    options.remoteConfig = engine::web::pageFolder();
    options.autoplay = zw_page_flag("autoplay") != 0;
    engine::web::setSiteHost(game::BuildSettings::REMOTE_CONFIG_HOST);
    engine::FrameLoop::setTargetFps(options.fps);
    app::startGame(options, false);
    app::web_frame_cost::install();
    g_lastFrame = Clock::now();
    // 0: at the browser's own frame rate (the display's refresh); never a blocking loop.
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    EM_ASM(if (Module.zestwickStarted) Module.zestwickStarted());
}

// The saved game is in: the language's faces come next, then the game opens.
void startInPage() {
    zw_fetch_fonts(shownLanguage().c_str());
}

}  // namespace

// The page has put the faces it fetched into the file system (or found none to fetch).
extern "C" EMSCRIPTEN_KEEPALIVE void zestwick_fonts_ready() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    openInPage();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* zestwick_dump() {
    static std::string text;
    nlohmann::json dump;
    dump["time"] = engine::Clock::now();
    dump["frame"] = engine::FrameLoop::time().frame;
    engine::automation::fillDump(dump);
    dump["web"] = {{"storageSyncsStarted", engine::web::storageSyncsStarted()},
                   {"storageSyncsDone", engine::web::storageSyncsDone()},
                   {"background", app::lifecycle::inBackground()}};
    text = dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// Where a tap presses the button bound to `handler` in the open window of that class ("ad",
// "close": a full-screen ad's close button), in the canvas's pixels: {"x", "y"} or {"error"} (the page's tests tap through it like a player).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zestwick_click_point(const char* window, const char* handler) {
    static std::string text;
    engine::automation::ClickTarget target;
    if (std::string_view(window) == "ad" && std::string_view(handler) == "close") {
        // A full-screen ad's close button, once it can be pressed.
        target.point = engine::ads::closeButtonDesign();
        if (!target.point) target.error = "no ad to close";
    } else {
        target = engine::automation::resolveClick(window, handler);
    }
    nlohmann::json out;
    if (target.point) {
        const engine::Vec2 pixel = engine::Screen::designToPixel(*target.point);
        // Also as fractions of the canvas: the page's backing store may differ from the size
        // the game lays out in while a resize is on its way.
        out = {{"x", pixel.x},
               {"y", pixel.y},
               {"fx", pixel.x / std::max(1, engine::Screen::pixelWidth())},
               {"fy", pixel.y / std::max(1, engine::Screen::pixelHeight())}};
    } else {
        out = {{"error", target.error}};
    }
    text = out.dump();
    return text.c_str();
}

// What the frames since the last reset cost the game (app/web/FrameCost.h), as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zestwick_frame_cost(int reset) {
    static std::string text;
    text = app::web_frame_cost::report(reset != 0);
    return text.c_str();
}

// Whether a tap within the next `ms` milliseconds throws a knife clear of the stuck ones.
extern "C" EMSCRIPTEN_KEEPALIVE int zestwick_throw_clear(int ms) { return app::web_throw_check::clearFor(ms) ? 1 : 0; }

// The page holds the game (1) or lets it go on (0), on top of its being hidden or shown.
extern "C" EMSCRIPTEN_KEEPALIVE void zestwick_set_paused(int held) {
    g_held = held != 0;
    if (g_display) applyBackground();
}

int main(int argc, char** argv) {
    // How the engine names us; the data folder's name is the desktop's, inside the page's store.
    engine::setAppIdentity({game::BuildSettings::DISPLAY_NAME, "zestwick", "zestwick"});
    // Of the desktop's options a page passes only --language (its ?lang=CODE).
    int status = 0;
    if (auto parsed = app::parseOptions(argc, argv, status)) g_pageOptions.language = parsed->language;
    engine::web::mountStorage(engine::paths::dataDir(), startInPage);
    return 0;
}
