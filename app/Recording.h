// Recording: the program's side of the screen recorder: `--record FILE` (the whole run), the
// script's `record start` / `record stop FILE`, and finishing a recording when the program
// ends, however it ends (quit, end of script, window closed), so the file is complete.
// Headless runs record virtual time, so there the recorder waits for its encoder rather than
// dropping pictures. A sound track is added when the game's sound is on.
#pragma once
#include <string>

namespace app::recording {

void configure(bool headless);
// `file` empty: a new dated file in the recordings folder. False with the reason.
bool start(const std::string& file, std::string& error);
// Finishes the recording into `file` and waits for it; false with the reason.
bool stop(const std::string& file, std::string& error);

// Finishes a recording still running when it goes out of scope (end of main).
struct FinishAtExit {
    FinishAtExit() = default;
    FinishAtExit(const FinishAtExit&) = delete;
    FinishAtExit& operator=(const FinishAtExit&) = delete;
    ~FinishAtExit();
};

}  // namespace app::recording
