// DemoDirector: watches a game the autoplayer plays and picks the moments worth a picture:
// the menu, a knife in flight, knives stuck beside an apple, an apple cut, a board breaking,
// a boss arriving, the boss fight, the boss beaten, the knife chooser and a later level. Each
// is taken once, shortly after it begins (a broken board a moment later, when its pieces fly),
// with the automation's `shot`, into a folder of frames; at most `limit` are taken, in the
// order they happen. watch() runs after every frame; it reads the game, never changes it.
#pragma once
#include <string>
#include <vector>

#include "ContactSheet.h"

namespace app {

class DemoDirector {
public:
    // `levels`: how many levels the demo plays; a long enough demo spreads its moments over the
    // first few levels rather than showing level 1 five times.
    DemoDirector(std::string framesDir, int limit, int levels)
        : framesDir_(std::move(framesDir)), limit_(limit), spread_(levels >= 4) {}

    // `now`: virtual seconds since the demo began.
    void watch(double now);
    // Whether the menu's picture has been taken (the autoplayer then leaves the menu).
    bool menuTaken() const { return menuTaken_; }
    // Whether a picture is planned and not yet taken.
    bool pending() const { return !planned_.empty(); }
    // The pictures taken so far, in the order taken.
    const std::vector<ContactCell>& cells() const { return cells_; }
    // Shot failures (no off-screen renderer, a full disk), one line each.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    struct Planned {
        std::string name;
        std::string caption;
        double at;
    };
    void plan(const std::string& name, const std::string& caption, double at);
    void shootDue(double now);

    std::string framesDir_;
    int limit_;
    bool spread_;
    std::vector<std::string> seen_;  // moment names planned or taken
    std::vector<Planned> planned_;
    std::vector<ContactCell> cells_;
    std::vector<std::string> failures_;
    bool menuTaken_ = false;
    int lastThrows_ = 0;
    int lastApples_ = -1;
    int lastLevel_ = 0;
    double lastClearedAt_ = 0;
};

}  // namespace app
