// HeadlessRunner: plays an automation script against the real frame loop, without a window.
// Time is virtual: `wait S` runs S * fps frames back to back, each moving the wall clock by
// 1/fps, so a minute of play costs a fraction of a second of CPU. While a network request is in
// flight (automation::outsideInputPending) frames are paced to real time instead.
// Exit statuses: 0 the script ran to its end (or quit), 2 a script error (line named on stderr).
// SIGTERM, SIGINT and SIGHUP end the run at the next frame with the quit step, as closing a window does.
#pragma once
#include <string>
#include <vector>

#include "Options.h"
#include "Script.h"

namespace app {

class HeadlessRunner {
public:
    explicit HeadlessRunner(const Options& options);

    int run(const std::vector<ScriptCommand>& script);

    // Runs frames until `seconds` of virtual time have passed.
    void advance(double seconds);

private:
    void frame();
    bool execute(const ScriptCommand& command, std::string& error);
    void pointer(bool down, float x, float y);

    Options options_;
    double frameDt_;
    double elapsed_ = 0;  // virtual seconds run so far
    bool quit_ = false;
};

// The stop signal that ended the run (SIGTERM, SIGINT, SIGHUP), 0 if none came.
int stopSignal();

// The state dump: the runner's own keys plus every section subsystems registered.
std::string buildDump();

}  // namespace app
