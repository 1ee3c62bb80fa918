#include "Demo.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "AppLifecycle.h"
#include "ContactSheet.h"
#include "DemoDirector.h"
#include "GameAutoPlay.h"
#include "GameStart.h"
#include "HeadlessRunner.h"
#include "Recording.h"
#include "TemporaryFolder.h"
#include "engine/Clock.h"
#include "engine/Display.h"

namespace fs = std::filesystem;

namespace app {
namespace {

constexpr int kCells = 9;                 // a 3 x 3 sheet
constexpr double kMenuPatience = 30.0;    // seconds the menu may take to load before play starts anyway
constexpr double kSecondsPerLevel = 300.0;
constexpr std::pair<int, int> kSmallFrame{360, 640};
// Half the width of a player's recording (the width the frames are drawn at unless --size says
// otherwise): a fourth of the pixels to encode, still sharp enough to see every knife.
constexpr int kVideoWidth = kSmallFrame.first;
constexpr const char* kVideoFile = "demo.mp4";

// The video begins when play begins (the menu has loaded) and ends after the last frame; a
// refusal or a failure is said on stderr and the demo leaves the contact sheet alone.
bool beginVideo(const std::string& folder) {
    std::string why;
    if (recording::startInto(folder, kVideoFile, kVideoWidth, why)) return true;
    std::fprintf(stderr, "zestwick: no demo video: %s\n", why.c_str());
    return false;
}

std::string endVideo() {
    std::string why;
    const std::string file = recording::finish(why);
    if (!why.empty()) std::fprintf(stderr, "zestwick: no demo video: %s\n", why.c_str());
    return file;
}

}  // namespace

std::string defaultDemoFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Run from a build tree (build/bin/zestwick), the pictures stay in that build folder.
    if (!ec && fs::exists(exe.parent_path().parent_path() / "CMakeCache.txt", ec))
        return (exe.parent_path().parent_path() / "demo").lexically_normal().string();
    return "zestwick-demo";
}

int runDemo(const Options& given) {
    Options options = given;
    options.headless = true;
    if (options.levels <= 0) options.levels = 10;
    // The autoplayer starts once the menu has had its picture; until then nothing leaves it.
    options.autoplay = false;
    if (options.ads.empty()) options.ads = "fill=0";  // no player to close an ad

    const std::string outDir = options.demoOut.empty() ? defaultDemoFolder() : options.demoOut;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "zestwick: cannot make the demo folder %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 2;
    }
    std::string error;
    auto frames = TemporaryFolder::create("zestwick-demo-frames", error);
    if (!frames) std::fprintf(stderr, "zestwick: no pictures this time: %s\n", error.c_str());

    engine::Clock::useVirtual(options.startTime);
    engine::DisplayDef def;
    // Its pictures are seen small (300 wide in the sheet, 360 in the video): a half-size frame
    // draws a fourth of the pixels and keeps the recorded demo quick. --size still chooses.
    def.width = options.sizeGiven ? options.width : kSmallFrame.first;
    def.height = options.sizeGiven ? options.height : kSmallFrame.second;
    def.headless = true;
    auto display = engine::Display::open(def);
    if (!display) std::fprintf(stderr, "zestwick: no off-screen renderer, so the demo takes no pictures\n");
    startGame(options, true);
    HeadlessRunner runner(options);
    DemoDirector director(frames ? frames->path() : std::string(), display && frames ? kCells : 0, options.levels);
    bool recording = false;

    const double frame = 1.0 / options.fps;
    const double cap = kMenuPatience + options.levels * kSecondsPerLevel;
    double now = 0;
    bool playing = false, finished = false;
    for (; now < cap && !lifecycle::quitRequested(); now += frame) {
        runner.advance(frame);
        director.watch(now);
        if (!playing && (director.menuTaken() || now > kMenuPatience || !display)) {
            GameAutoPlay::Start(options.levels, true)->summary = false;  // its levels and two paths, no more
            playing = true;
            // The video begins on the loaded menu: the loading bar is nothing to watch. Without
            // a renderer there would be no pictures to put in it.
            recording = display && beginVideo(outDir);
        }
        auto* autoplay = GameAutoPlay::Instance;
        if (autoplay && autoplay->finished()) {
            finished = true;
            break;
        }
    }
    // A second more, for a picture planned just before the last level ended.
    for (double extra = 0; extra < 1.0 && director.pending(); extra += frame, now += frame) {
        runner.advance(frame);
        director.watch(now);
    }
    const std::string videoFile = recording ? endVideo() : std::string();

    for (const std::string& f : director.failures()) std::fprintf(stderr, "zestwick: demo picture %s\n", f.c_str());
    std::string sheet;
    if (!director.cells().empty()) {
        sheet = (fs::path(outDir) / "demo-contact-sheet.png").string();
        const std::string failure = writeContactSheet(director.cells(), sheet);
        if (!failure.empty()) {
            std::fprintf(stderr, "zestwick: no contact sheet: %s\n", failure.c_str());
            sheet.clear();
        }
    }
    if (!finished)
        std::fprintf(stderr, "zestwick: autoplay did not finish its levels in %.0f seconds of play\n", cap);
    if (!sheet.empty())
        std::printf("demo: contact sheet (%zu moments) %s\n", director.cells().size(),
                    fs::absolute(sheet, ec).string().c_str());
    if (!videoFile.empty()) std::printf("demo: video %s\n", fs::absolute(videoFile, ec).string().c_str());
    std::fflush(stdout);
    return finished ? 0 : 1;
}

}  // namespace app
