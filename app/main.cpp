// zestwick: the game program. With --headless (or --script) it runs without a window against a
// virtual clock and plays an automation script; otherwise it opens the game window.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "AppLifecycle.h"
#include "Demo.h"
#include "GameAutoPlay.h"
#include "GameStart.h"
#include "HeadlessRunner.h"
#include "InstanceLock.h"
#include "LogFile.h"
#include "Recording.h"
#include "Options.h"
#include "Script.h"
#include "StartupChecks.h"
#include "TemporaryFolder.h"
#include "WindowRunner.h"
#include "BuildSettings.h"
#include "engine/AppIdentity.h"
#include "engine/Display.h"
#include "engine/Clock.h"
#include "engine/Crypto.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"

namespace {

// A crash of the game ends the program with status 1, as the automation contract promises.
void onCrash(int sig) {
    const char msg[] = "zestwick: the game crashed\n";
    (void)!write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)sig;
    _exit(1);
}

void installCrashHandlers() {
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onCrash);
    // A reader that goes away (`zestwick ... | head`) must not kill the run mid-recording: a
    // write to the closed pipe then just fails.
    std::signal(SIGPIPE, SIG_IGN);
}

bool readFile(const std::string& path, std::string& out) {
    // A folder opens as a stream on Linux and reads as nothing: a script of no commands.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string levelRecordsProblem(const std::string& file) {
    if (file.empty()) return "";
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), R_OK) == 0) return "";
    return "cannot read level records '" + file + "'";
}

int runHeadless(const app::Options& options, const std::string& scriptText) {
    app::ScriptError error;
    auto script = app::parseScript(scriptText, error);
    if (!script) {
        std::fprintf(stderr, "zestwick: %s\n", error.describe().c_str());
        return 2;
    }
    engine::Clock::useVirtual(options.startTime);
    // The off-screen renderer draws only for `shot`, so it costs nothing per frame.
    engine::DisplayDef def;
    def.width = options.width;
    def.height = options.height;
    def.headless = true;
    auto display = engine::Display::open(def);
    if (!display) std::fprintf(stderr, "zestwick: no off-screen renderer; 'shot' is not available\n");
    // The templates were read beside the checks and the display's opening; a damaged one stops
    // the run before the game starts, so nothing is written.
    if (const std::string problem = app::damagedAssetsProblem(); !problem.empty()) {
        std::fprintf(stderr, "zestwick: %s\n", problem.c_str());
        return 2;
    }
    app::startGame(options, true);
    app::HeadlessRunner runner(options);
    const int status = runner.run(*script);
    if (status != 0 || !options.autoplay) return status;
    // The autoplayer ends the run once it has played its levels; a cap keeps a stuck game from
    // running for ever. `--levels 0` plays until stopped (quit, SIGTERM, Ctrl-C).
    const bool endless = options.levels <= 0;
    const double cap = endless ? 0.0 : options.levels * 300.0;
    for (double t = 0; endless || t < cap; t += 1.0) {
        if (app::lifecycle::quitRequested()) return 0;
        if (app::GameAutoPlay::Instance && app::GameAutoPlay::Instance->finished()) return 0;
        runner.advance(1.0);
    }
    std::fprintf(stderr, "zestwick: autoplay did not finish its levels in %.0f seconds of play\n", cap);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    installCrashHandlers();
    // Everything this program makes is the player's own (progress, the device id, analytics,
    // recordings): readable by nobody else, whatever umask it was started with.
    ::umask(077);
    // How the engine names us to the system. The data folder is where players' saves are
    // found: its name never changes.
    engine::setAppIdentity({game::BuildSettings::DISPLAY_NAME, "zestwick", "zestwick"});
    int exitStatus = 0;
    auto options = app::parseOptions(argc, argv, exitStatus);
    if (!options) return exitStatus;  // --help, --version or bad usage, already said
    // libcrypto's ciphers load on a thread while the checks and the first frame's making run.
    // The mixer's libraries wait for the first frame (app/GameStart.cpp).
    engine::crypto::prepare();
    app::logfile::open(options->verbose);
    // The assets' templates are read for damage on a thread too (their check answers later).
    app::startReadingTemplates(engine::paths::assetsDir());
    std::string error;
    // Runs that play by themselves keep their saves away from the player's progress unless told
    // where to keep them; the folder goes when main returns.
    std::optional<app::TemporaryFolder> scratchData;
    // Declared after the scratch folder, so a recording kept in it is finished before it goes.
    app::recording::FinishAtExit finishRecording;
    try {
        if (!options->dataDir.empty()) {
            engine::paths::setDataDir(options->dataDir);
        } else if (options->demo || options->autoplay) {
            if (auto folder = app::useScratchDataDir(error)) scratchData.emplace(std::move(*folder));
            if (!scratchData) {
                std::fprintf(stderr, "zestwick: no temporary data folder (%s); give one with --data-dir DIR\n",
                             error.c_str());
                return 2;
            }
            if (!options->demo)
                std::printf("zestwick: autoplay plays in a temporary data folder, removed afterwards "
                            "(--data-dir DIR keeps one)\n");
        }
        // A game that plays itself needs no one to watch it: without a display it plays headless
        // (and --record still makes its video).
        if (options->autoplay && !options->headless && !options->demo && !app::displayProblem().empty()) {
            engine::log::info("autoplay", "no display: the autoplayer plays headless");
            options->headless = true;
        }
        // Before anything plays: files it may open, where saves go and whether the saves there
        // can be read, what the game is drawn from, where it is seen. Each check runs only
        // once the ones before it hold (the store is read from the data folder just checked).
        const bool windowed = !options->headless && !options->demo;
        const std::function<std::string()> checks[] = {
            [] { return app::fileLimitProblem(); },
            [&] {
                return app::dataFolderProblem(options->dataDir.empty() ? engine::paths::dataDir()
                                                                       : options->dataDir);
            },
            [] { return app::storeProblem(); },
            [] { return app::assetsProblem(engine::paths::assetsDir()); },
            [&] { return levelRecordsProblem(options->levelRecords); },
            [&] { return windowed ? app::displayProblem() : std::string(); },
        };
        const auto refuse = [&](const std::string& problem) {
            std::fprintf(stderr, "zestwick: %s\n", problem.c_str());
            // Started from a desktop menu, nobody sees stderr: the same line in a message box.
            if (windowed && app::displayProblem().empty())
                engine::Display::showError(game::BuildSettings::DISPLAY_NAME, problem);
            return 2;
        };
        for (const auto& check : checks)
            if (const std::string problem = check(); !problem.empty()) return refuse(problem);
        std::optional<app::InstanceLock> folderLock = app::InstanceLock::take(engine::paths::dataDir(), error);
        if (!folderLock) return refuse(error);
        engine::Random::seed(options->seed ? *options->seed : engine::Random::next64());
        engine::Input::install();

        if (options->demo) {
            // Where there is no display: the autoplayer plays a few levels and reports each.
            // The terminal shows the demo's levels and where its pictures went, nothing more.
            engine::log::info("demo", std::string("the autoplayer plays a short headless demo") +
                                          (scratchData ? " in a temporary data folder; your progress stays as it is"
                                                       : ""));
            if (const std::string problem = app::damagedAssetsProblem(); !problem.empty()) return refuse(problem);
            return app::runDemo(*options);
        }
        if (options->headless) {
            if (options->script.empty() && options->autoplay) return runHeadless(*options, "");
            if (options->script.empty()) {
                std::fprintf(stderr, "zestwick: --headless needs --script FILE\n");
                return 2;
            }
            std::string text;
            if (!readFile(options->script, text)) {
                std::fprintf(stderr, "zestwick: cannot read script '%s'\n", options->script.c_str());
                return 2;
            }
            return runHeadless(*options, text);
        }
        if (const std::string problem = app::damagedAssetsProblem(); !problem.empty()) return refuse(problem);
        return app::runWindow(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zestwick: the game crashed: %s\n", e.what());
        return 1;
    }
}
