// Display: the program's window and renderer, or the same renderer drawing off screen.
//   - Windowed: a resizable, high-density aware SDL window with a hardware renderer (software
//     when none is available). Screen's pixel size follows the drawable size on every resize,
//     and the frame loop's Render stage draws and presents every frame.
//   - Headless: no window; a software renderer draws into an in-memory frame of the requested
//     size. Nothing is drawn per frame (headless runs must cost no drawing time); a frame is
//     rendered when a screenshot or a capture asks for one.
// Either way it plugs SDL event polling into the frame loop's Input stage (ahead of Input's
// dispatch: mouse and touch become pointer events in design coordinates, plus wheel, keys by
// SDL key name, text; the Android back key arrives as "Escape"), installs the automation
// screenshotter (a PNG of the current frame) and the text metrics of the real font.
// A window opens where it fits: with fitToScreen it takes the largest size of the width:height
// shape that fits the usable area of its screen (panels and task bars left out, and the window's
// frame), at most width x height, and it is placed inside that area, centred. F11 and Alt+Enter
// toggle desktop fullscreen (letterboxed like the window); those keys never reach the game.
// One Display at a time; main thread only. Closing it (destruction) removes every hook.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DisplayDef {
    std::string title;  // empty: the AppIdentity's name
    int width = 720;  // window: screen points; headless: frame pixels
    int height = 1280;
    bool headless = false;
    bool vsync = true;  // windowed only
    bool fitToScreen = false;  // windowed: width x height is the shape and the largest size
    bool fullscreen = false;   // windowed: opens in desktop fullscreen
    std::string icon = {};     // windowed: a picture resource ("icons/app") shown as the window's
                               // icon; empty for none, a missing picture is logged and skipped
};

// The largest size of maxWidth:maxHeight's shape within areaWidth x areaHeight, never above
// maxWidth x maxHeight (whole points; at least 1 x 1).
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize fitWindowSize(int areaWidth, int areaHeight, int maxWidth, int maxHeight);

// A frame read back from the renderer: rows top to bottom, 4 bytes per pixel (r, g, b, a).
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Pixel at(int x, int y) const;  // (0, 0) for points outside the frame
};

class Display {
public:
    // Application notifications from the window: focus loss or minimise (background), their
    // end (foreground), the close button or the system asking to quit (quit). Each of
    // background and foreground fires only on a change of state.
    struct Callbacks {
        std::function<void()> background;
        std::function<void()> foreground;
        std::function<void()> quit;
        std::function<void(bool fullscreen)> fullscreenChanged = {};  // by F11 or Alt+Enter
    };

    // Opens the window or the headless frame; null (with the reason logged) when SDL refuses.
    static std::unique_ptr<Display> open(const DisplayDef& def);
    // A message box with one OK button, for a start that cannot go on when the player started
    // the game from a menu and sees no terminal; waits for OK. False when no box could be shown
    // (no display server): the caller has printed the text anyway.
    static bool showError(const std::string& title, const std::string& text);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    void setCallbacks(Callbacks callbacks);
    bool headless() const;

    // Drains SDL's event queue into engine::Input (the Input stage calls it every frame).
    void pollEvents();
    // Waits up to `milliseconds` for a window event, then drains the queue as pollEvents does:
    // the idle loop of a program in the background, which draws nothing.
    void waitEvents(int milliseconds);
    // Desktop fullscreen on or off (a window only).
    void setFullscreen(bool on);
    bool fullscreen() const;
    // The window's place and size in screen points, and the usable area of its screen.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Area windowArea() const;
    Area usableArea() const;
    // Draws the current scene; in a window also presents it.
    void renderFrame();
    // Draws the current scene and presents it without handing it to a recording: the window's
    // picture while the frame loop stands still. Headless it does nothing.
    void presentStill();
    // The window system lost the window's picture (uncovered, moved back on screen) since the
    // last call: a window whose frame loop stands still must present it again.
    bool takeExposed();
    // The window's renderer presents in step with the screen (vsync was asked for and the
    // renderer took it); false headless. Whether the screen really waits is for FramePacer to see.
    bool presentsWithVsync() const;
    // Renders the current scene and reads it back.
    FramePixels capture();
    // Renders the current scene and writes it to a PNG; returns an error text, empty on success.
    std::string screenshot(const std::string& file);

    struct Impl;

private:
    explicit Display(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
