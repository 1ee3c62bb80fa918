// Recording: the program's side of the screen recorder: `--record FILE` (the whole run), the
// script's `record start` / `record stop FILE`, and finishing a recording when the program
// ends, however it ends (quit, end of script, window closed), so the file is complete.
// Headless runs record virtual time, so there the recorder waits for its encoder rather than
// dropping pictures. A sound track is added when the game's sound is on. The demo (Demo.h)
// records its video through startInto and finish; this file knows nothing of the demo.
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

// Records into folder/name at most `maxWidth` wide, waiting for the encoder (virtual time);
// `folder` also becomes the recorder's folder for the run, so nothing is written to the
// player's videos folder. False with the reason.
bool startInto(const std::string& folder, const std::string& name, int maxWidth, std::string& error);
// Finishes the running recording and waits for it: the file it wrote, or empty when none was
// running (`error` left empty) or it failed (`error` says why).
std::string finish(std::string& error);

// Finishes a recording still running when it goes out of scope (end of main).
struct FinishAtExit {
    FinishAtExit() = default;
    FinishAtExit(const FinishAtExit&) = delete;
    FinishAtExit& operator=(const FinishAtExit&) = delete;
    ~FinishAtExit();
};

}  // namespace app::recording
