#include "engine/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "GamepadEvents.h"
#include "PngFile.h"
#include "Renderer.h"
#include "engine/AppIdentity.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Recorder.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

// Set by open and cleared by the destructor; its use is to enforce the single open display.
Display* g_open = nullptr;
FontEngine* g_fonts = nullptr;  // the open display's, for the text metrics function

Vec2 measure(std::string_view text, float fontSize, bool bold) {
    // Without fonts or a positive size the width is zero and the height an estimated line of 1.2
    // times the size.
    if (!g_fonts || fontSize <= 0) return {0, fontSize * 1.2f};
    // Fonts are measured at whole pixel sizes and the result is scaled back: 12.5 is measured at
    // 13 and multiplied by 12.5 / 13. The minimum of 1 keeps a size such as 0.3 from rounding to
    // zero and dividing by it.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    return g_fonts->measureLine(text, px, bold) * (fontSize / px);
}

int missingGlyphs(std::string_view text, bool bold) { return g_fonts ? g_fonts->missingGlyphs(text, bold) : 0; }

}  // namespace

struct Display::Impl {
    bool headless = false;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* frame = nullptr;  // headless target
    // Its pixels, from calloc: the system's zero pages, touched only where a shot draws (SDL's
    // own surface would clear all 3.5 MiB of a 720 x 1280 frame before the first frame).
    void* framePixels = nullptr;
    std::unique_ptr<Renderer> renderer;
    Callbacks callbacks;
    bool focusLost = false, minimised = false, inBackground = false, quitSent = false;
    bool exposed = false;
    // A gamepad's Start holds the game as a phone holds an app in the background, and lets
    // it go on at the next Start.
    bool padPaused = false;
    float pointScaleX = 1, pointScaleY = 1;  // window points -> drawable pixels
    std::vector<SDL_FingerID> fingers;       // slot = pointer id
    int pollHook = 0;
    // A window manager tells the frame's size (title bar, borders) some time after the window
    // shows; until then the window is placed again after each poll, for at most this many.
    static constexpr int kPlacementPolls = 300;
    DisplayDef placing;
    int placementPollsLeft = 0;

    ~Impl() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        if (frame) SDL_FreeSurface(frame);
        std::free(framePixels);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Must run whenever the output changes size, or pointer positions would be converted with old
    // figures. A window 800 points wide with 1600 output pixels gives a scale of 2; without a
    // window the scales stay 1.
    void refreshSize() {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        Screen::setPixelSize(pw, ph);
        if (window) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            pointScaleX = ww > 0 ? static_cast<float>(pw) / ww : 1;
            pointScaleY = wh > 0 ? static_cast<float>(ph) / wh : 1;
        }
    }

    void setBackground() {
        const bool now = focusLost || minimised || padPaused;
        if (now == inBackground) return;
        inBackground = now;
        const auto& fn = now ? callbacks.background : callbacks.foreground;
        if (fn) fn();
    }

    void quit() {
        if (quitSent) return;
        // Set before the callback runs, so a second quit event, even one handled inside it, is
        // ignored.
        quitSent = true;
        if (callbacks.quit) callbacks.quit();
    }

    // Takes drawable pixels; mouse positions, which SDL gives in window points, must be scaled
    // before they come here.
    void pushPointer(InputEvent::Type type, Vec2 pixel, int id) {
        InputEvent e;
        e.type = type;
        e.position = Screen::pixelToDesign(pixel);
        e.pointerId = id;
        Input::push(std::move(e));
    }

    // Gives a finger a small, stable pointer id. With A and B down as 0 and 1, lifting A frees
    // slot 0 and the next finger takes it while B stays 1. An unknown finger gives -1 unless add
    // is set.
    int fingerSlot(SDL_FingerID id, bool add) {
        auto it = std::find(fingers.begin(), fingers.end(), id);
        if (it != fingers.end()) return static_cast<int>(it - fingers.begin());
        if (!add) return -1;
        // Reuse a freed slot so that the first finger down is pointer 0 again.
        auto freeSlot = std::find(fingers.begin(), fingers.end(), SDL_FingerID(-1));
        if (freeSlot != fingers.end()) {
            *freeSlot = id;
            return static_cast<int>(freeSlot - fingers.begin());
        }
        fingers.push_back(id);
        return static_cast<int>(fingers.size() - 1);
    }

    void setIcon(const std::string& path) {
        const std::string file = Resources::findFile(path, ".png");
        SDL_Surface* icon = file.empty() ? nullptr : IMG_Load(file.c_str());
        // A missing icon is not fatal; the window keeps its default one.
        if (!icon) {
            log::warn("display", "no window icon: cannot read the picture '" + path + "'");
            return;
        }
        SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
        SDL_FreeSurface(icon);
    }

    void handle(const SDL_Event& ev);

    bool isFullscreen() const {
        return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    void setFullscreen(bool on) {
        if (!window || on == isFullscreen()) return;
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log::warn("display", std::string("cannot change fullscreen: ") + SDL_GetError());
            return;
        }
        refreshSize();
    }
    void toggleFullscreen() {
        setFullscreen(!isFullscreen());
        if (callbacks.fullscreenChanged) callbacks.fullscreenChanged(isFullscreen());
    }
    Display::Area usableArea() const {
        const int index = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
        SDL_Rect r{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(index, &r) != 0 && SDL_GetDisplayBounds(index, &r) != 0) return {};
        return {r.x, r.y, r.w, r.h};
    }
    // The window's size and place inside the usable area of screen `index`, its frame (title
    // bar, borders: known once the window exists) left out.
    SDL_Rect placement(const DisplayDef& def, int index, int top, int left, int bottom, int right) const {
        SDL_Rect r{0, 0, 0, 0};
        SDL_Rect out{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height};
        if (SDL_GetDisplayUsableBounds(index, &r) != 0 && SDL_GetDisplayBounds(index, &r) != 0) return out;
        if (r.w <= 0 || r.h <= 0) return out;
        const int roomW = r.w - left - right, roomH = r.h - top - bottom;
        if (def.fitToScreen) {
            const WindowSize fit = fitWindowSize(roomW, roomH, def.width, def.height);
            out.w = fit.width, out.h = fit.height;
        }
        // Never partly off screen: a window larger than the room starts at its top left.
        out.x = r.x + left + std::max(0, (roomW - out.w) / 2);
        out.y = r.y + top + std::max(0, (roomH - out.h) / 2);
        return out;
    }
    // Once the frame is known the window moves (and shrinks, keeping its shape) to leave room
    // for it; false while the window manager has not told it yet.
    bool placeWindow(const DisplayDef& def) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0)
            return false;
        const SDL_Rect r = placement(def, std::max(0, SDL_GetWindowDisplayIndex(window)), top, left, bottom, right);
        if (def.fitToScreen) SDL_SetWindowSize(window, r.w, r.h);
        SDL_SetWindowPosition(window, r.x, r.y);
        log::info("display", "window placed at " + std::to_string(r.x) + "," + std::to_string(r.y) + " size " +
                                 std::to_string(r.w) + "x" + std::to_string(r.h) + " inside a frame of " +
                                 std::to_string(top) + "," + std::to_string(left) + "," + std::to_string(bottom) +
                                 "," + std::to_string(right));
        return true;
    }
    // Placement waits for the frame; a window that went fullscreen, or a manager that draws no
    // frame at all, ends the wait.
    void placeWhenFramed() {
        if (placementPollsLeft <= 0 || !window) return;
        if (isFullscreen() || placeWindow(placing)) placementPollsLeft = 0;
        else --placementPollsLeft;
    }
};

// Shrinks the wanted size to the area with its proportions kept, and does not enlarge it. For 1280
// by 720 in an area of 960 by 1080 the ratios are 0.75 and 1.5, so the result is 960 by 540. Each
// side is at least 1, even when the area is zero or negative.
WindowSize fitWindowSize(int areaWidth, int areaHeight, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0) return {1, 1};
    const double scale = std::min({1.0, static_cast<double>(areaWidth) / maxWidth,
                                   static_cast<double>(areaHeight) / maxHeight});
    return {std::max(1, static_cast<int>(std::floor(maxWidth * scale))),
            std::max(1, static_cast<int>(std::floor(maxHeight * scale)))};
}

void Display::Impl::handle(const SDL_Event& ev) {
    if (ev.type == SDL_CONTROLLERBUTTONDOWN && ev.cbutton.button == SDL_CONTROLLER_BUTTON_START && window) {
        padPaused = !padPaused;
        setBackground();
    }
    if (gamepad::handle(ev)) return;
    switch (ev.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised = true;
            setBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised = false;
            setBackground();
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    refreshSize();
                    exposed = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    exposed = true;
                    break;
#ifdef __EMSCRIPTEN__
                // A page stays in view when it loses focus (the address bar, a share sheet); it
                // goes to the background when it is hidden (another tab, the phone locked).
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised = true, setBackground();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    minimised = false, setBackground();
                    break;
#else
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusLost = true, setBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusLost = false, setBackground();
                    break;
#endif
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised = true, setBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimised = false, setBackground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; SDL's mouse copies of them would press twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            pushPointer(
                ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                {ev.button.x * pointScaleX, ev.button.y * pointScaleY}, 0);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            pushPointer(InputEvent::Type::PointerMove, {ev.motion.x * pointScaleX, ev.motion.y * pointScaleY},
                        0);
            break;
        case SDL_MOUSEWHEEL: {
            InputEvent e;
            e.type = InputEvent::Type::Wheel;
            e.wheel = ev.wheel.preciseY * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            e.position = Screen::pixelToDesign({mx * pointScaleX, my * pointScaleY});
            Input::push(std::move(e));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const int slot = fingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            const Vec2 pixel{ev.tfinger.x * Screen::pixelWidth(), ev.tfinger.y * Screen::pixelHeight()};
            const auto type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                              : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                        : InputEvent::Type::PointerMove;
            pushPointer(type, pixel, slot);
            if (ev.type == SDL_FINGERUP) fingers[slot] = SDL_FingerID(-1);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats; the back key must act once per press.
            if (ev.key.repeat) break;
            // The window's own keys: fullscreen on and off, and nothing for the game (Return
            // would throw a knife).
            const SDL_Keycode sym = ev.key.keysym.sym;
            const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
            if (window && (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))) {
                if (ev.type == SDL_KEYDOWN) toggleFullscreen();
                break;
            }
            InputEvent e;
            e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key =
                ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK ? "Escape" : SDL_GetKeyName(ev.key.keysym.sym);
            if (e.key.empty()) break;
            Input::push(std::move(e));
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.type = InputEvent::Type::Text;
            e.text = ev.text.text;
            Input::push(std::move(e));
            break;
        }
        default:
            break;
    }
}

FramePixels::Pixel FramePixels::at(int x, int y) const {
    // Coordinates outside the picture give a default Pixel, so callers may probe past the edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Rows follow each other without gaps, four bytes a pixel: in a picture 4 wide, x 1 and y 2
    // start at (2 * 4 + 1) * 4 = 36. The cast keeps the product out of int range limits.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Display::showError(const std::string& title, const std::string& text) {
    // Needs no window of ours and no video subsystem: SDL talks to the display server itself.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::unique_ptr<Display> Display::open(const DisplayDef& def) {
    ZW_ASSERT(!g_open, "only one Display may be open at a time");
    ZW_ASSERT(def.width > 0 && def.height > 0, "a Display needs a positive size");
    auto impl = std::make_unique<Impl>();
    impl->headless = def.headless;
    // Linear filtering for every texture made from here on.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");

    if (def.headless) {
        // Headless runs never need a display server; the dummy driver keeps SDL's event queue
        // and clipboard working without one.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        impl->videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const int pitch = def.width * 4;
        impl->framePixels = std::calloc(static_cast<size_t>(pitch) * static_cast<size_t>(def.height), 1);
        if (impl->framePixels)
            impl->frame = SDL_CreateRGBSurfaceWithFormatFrom(impl->framePixels, def.width, def.height, 32, pitch,
                                                             SDL_PIXELFORMAT_ARGB8888);
        if (impl->frame) impl->sdl = SDL_CreateSoftwareRenderer(impl->frame);
        if (!impl->sdl) {
            log::error("display", std::string("cannot make the headless frame: ") + SDL_GetError());
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::error("display", std::string("no video: ") + SDL_GetError());
            return nullptr;
        }
        impl->videoStarted = true;
        gamepad::start();
        const std::string& title = def.title.empty() ? appIdentity().name : def.title;
        // Placed and sized on the first screen before it shows; SDL knows the window's frame only
        // once it is on screen.
        const SDL_Rect at = impl->placement(def, 0, 0, 0, 0, 0);
        impl->window = SDL_CreateWindow(title.c_str(), at.x, at.y, at.w, at.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                            (def.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!impl->window) {
            log::error("display", std::string("cannot open the window: ") + SDL_GetError());
            return nullptr;
        }
        if (!def.fullscreen && !impl->placeWindow(def)) {
            impl->placing = def;
            impl->placementPollsLeft = Impl::kPlacementPolls;
        }
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        impl->sdl = SDL_CreateRenderer(impl->window, -1, flags);
        if (!impl->sdl) {
            log::warn("display",
                      std::string("no hardware renderer (") + SDL_GetError() + "), drawing in software");
            impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!impl->sdl) {
            log::error("display", std::string("cannot make a renderer: ") + SDL_GetError());
            return nullptr;
        }
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        log::warn("display", std::string("PNG support did not start: ") + IMG_GetError());
    if (impl->window && !def.icon.empty()) impl->setIcon(def.icon);
    Camera::registerType();
    Canvas::registerType();
    SpriteRenderer::registerType();
    impl->renderer = std::make_unique<Renderer>(impl->sdl);
    impl->refreshSize();

    std::unique_ptr<Display> display(new Display(std::move(impl)));
    Display* self = display.get();
    g_open = self;
    g_fonts = &self->impl_->renderer->fonts();
    if (g_fonts->ready()) {
        TextMetrics::setMeasurer(measure);
        TextMetrics::setGlyphCounter(missingGlyphs);
    }

    // Polling goes ahead of Input's dispatch so events reach listeners in the frame they came.
    // The extra poll after the stage keeps events flowing (a frame later) should someone
    // re-install Input's plain dispatch.
    FrameLoop::setStage(Stage::Input, [self](const FrameTime&) {
        self->pollEvents();
        Input::dispatch();
    });
    self->impl_->pollHook =
        FrameLoop::addAfter(Stage::Input, [self](const FrameTime&) { self->pollEvents(); });
    if (!self->headless())
        FrameLoop::setStage(Stage::Render, [self](const FrameTime&) { self->renderFrame(); });
    else  // off screen a frame is drawn only when the recorder takes one
        FrameLoop::setStage(Stage::Render, [self](const FrameTime&) {
            if (Recorder::frameDue()) self->renderFrame();
        });
    automation::setScreenshotter([self](const std::string& file) { return self->screenshot(file); });
    return display;
}

Display::Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Display::~Display() {
    FrameLoop::remove(impl_->pollHook);
    if (!impl_->headless) gamepad::stop();
    Input::install();
    FrameLoop::setStage(Stage::Render, {});
    automation::setScreenshotter({});
    TextMetrics::setMeasurer(nullptr);
    TextMetrics::setGlyphCounter(nullptr);
    g_fonts = nullptr;
    g_open = nullptr;
}

void Display::setCallbacks(Callbacks callbacks) {
    impl_->callbacks = std::move(callbacks);
}

bool Display::headless() const {
    return impl_->headless;
}

void Display::pollEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) impl_->handle(ev);
    impl_->placeWhenFramed();
}

// Sleeps until an event comes or the time is up. The event that ended the wait has already left
// the queue, so it is handled first and the rest are polled after it.
void Display::waitEvents(int milliseconds) {
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, milliseconds) == 1) impl_->handle(ev);
    pollEvents();
}

void Display::setFullscreen(bool on) { impl_->setFullscreen(on); }
bool Display::fullscreen() const { return impl_->isFullscreen(); }

// Measured in window points, not drawable pixels; a headless display gives a default Area.
Display::Area Display::windowArea() const {
    if (!impl_->window) return {};
    Area a;
    SDL_GetWindowPosition(impl_->window, &a.x, &a.y);
    SDL_GetWindowSize(impl_->window, &a.width, &a.height);
    return a;
}

Display::Area Display::usableArea() const { return impl_->usableArea(); }

void Display::renderFrame() {
    impl_->renderer->renderScene();
    // The recorder reads the picture back before it is presented (a presented back buffer's
    // content is undefined).
    if (Recorder::frameDue()) {
        int w = 0, h = 0;
        // The renderer's output size is used because on dense screens it is larger than the
        // window's.
        SDL_GetRendererOutputSize(impl_->sdl, &w, &h);
        SDL_Renderer* sdl = impl_->sdl;
        // The buffer must hold w * 4 bytes for each row, the pitch given to SDL. The function
        // tells the recorder whether the read succeeded.
        Recorder::submitFrame(w, h, [sdl, w](uint8_t* bgra) {
            return SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_BGRA32, bgra, w * 4) == 0;
        });
    }
    // Off screen there is nothing to present; the finished picture simply stays in the surface.
    if (!impl_->headless) SDL_RenderPresent(impl_->sdl);
}

void Display::presentStill() {
    if (impl_->headless) return;
    impl_->renderer->renderScene();
    SDL_RenderPresent(impl_->sdl);
}

bool Display::takeExposed() { return std::exchange(impl_->exposed, false); }

bool Display::presentsWithVsync() const {
    SDL_RendererInfo info{};
    return !impl_->headless && SDL_GetRendererInfo(impl_->sdl, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// Draws the scene afresh instead of reading the last frame. On failure the result is empty with a
// width of 0, which screenshot tests.
FramePixels Display::capture() {
    impl_->renderer->renderScene();
    FramePixels out;
    SDL_GetRendererOutputSize(impl_->sdl, &out.width, &out.height);
    // Widened before multiplying, so that a large picture does not overflow int.
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    if (SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) !=
        0) {
        log::warn("display", std::string("cannot read the frame back: ") + SDL_GetError());
        out = {};
    }
    // In a window the frame read back is shown too, so the screen matches the picture.
    if (!impl_->headless) SDL_RenderPresent(impl_->sdl);
    return out;
}

std::string Display::screenshot(const std::string& file) {
    FramePixels frame = capture();
    if (frame.width == 0) return std::string("cannot read the frame: ") + SDL_GetError();
#ifdef ZW_HAVE_LIBPNG
    return png::writeFast(file, frame.rgba.data(), frame.width, frame.height);
#else
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                        frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::string("cannot wrap the frame: ") + SDL_GetError();
    const int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return "cannot write " + file + ": " + IMG_GetError();
    return {};
#endif
}

}  // namespace engine
