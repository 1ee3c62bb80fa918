// Recording: the program's side of the screen recorder: `--record FILE` (the whole run), the
// script's `record start` / `record stop FILE`, and finishing a recording when the program
// ends, however it ends (quit, end of script, window closed), so the file is complete.
// Headless runs record virtual time, so there the recorder waits for its encoder rather than
// dropping pictures. A sound track is added when the game's sound is on. The demo's video
// (demo.mp4 in the demo's folder, at half the recorder's width so the demo stays quick) is
// recorded through the hook installDemoVideo gives the demo.
#pragma once
#include <string>

namespace app::recording {

void configure(bool headless);
// `file` empty: a new dated file in the recordings folder. False with the reason.
bool start(const std::string& file, std::string& error);
// --record FILE: the whole run from its first frame, or with `fromMenu` (the autoplayer's demo
// videos) from the first frame of the loaded menu or of a game, whichever comes first, so the
// loading bar is left out. A refusal is said on stderr.
void startRun(const std::string& file, bool fromMenu);
// Finishes the recording into `file` and waits for it; false with the reason.
bool stop(const std::string& file, std::string& error);

// Gives the demo (app/Demo.h) its video: recorded into the demo's folder, which also becomes
// the recorder's folder for the run, so nothing is written to the player's videos folder.
void installDemoVideo();

// Finishes a recording still running when it goes out of scope (end of main).
struct FinishAtExit {
    FinishAtExit() = default;
    FinishAtExit(const FinishAtExit&) = delete;
    FinishAtExit& operator=(const FinishAtExit&) = delete;
    ~FinishAtExit();
};

}  // namespace app::recording
