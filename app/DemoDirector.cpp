/*
 * Watches the game frame by frame and turns changes in it into screenshots. Each watch call first
 * shoots the planned pictures that are due, then compares the level, throws, apples and clearing
 * time with those kept from the call before, and plans new pictures from the differences. Shooting
 * comes first, so a picture planned in one call is taken in a later one at the earliest. The kept
 * values must be updated after the tests that read them, or the changes go unseen.
 */
#include "DemoDirector.h"

#include <algorithm>
#include <cstdio>

#include "engine/Automation.h"
#include "engine/Node.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameKnife.h"
#include "gameplay/GamePlay.h"
#include "screens/GameMainWindow.h"
#include "screens/MainMenuWindow.h"

namespace app {
namespace {

struct BoardCount {
    int knives = 0;
    int apples = 0;
};

// Looks through the children of the board's parent item, skipping nodes that are no longer alive.
// Without a board both counts are zero.
BoardCount countBoard(const game::GamePlay& gp) {
    BoardCount c;
    if (!gp.board || !gp.board->parentItem) return c;
    for (engine::Node* n : gp.board->parentItem->childrenView()) {
        if (!n->alive()) continue;
        if (n->getComponent<game::GameKnife>())
            ++c.knives;
        else if (n->tag() == "apple")
            ++c.apples;
    }
    return c;
}

bool shown(const engine::Node* n) { return n && n->activeInHierarchy(); }

std::string levelText(int level) { return "level " + std::to_string(level); }

}  // namespace

// The name is the key: the first call fixes the time and caption, and later calls do nothing. That
// lets watch call this on each frame for as long as a condition holds. A limit of 0 plans nothing.
void DemoDirector::plan(const std::string& name, const std::string& caption, double at) {
    if (std::find(seen_.begin(), seen_.end(), name) != seen_.end()) return;
    if (static_cast<int>(seen_.size()) >= limit_) return;
    seen_.push_back(name);
    planned_.push_back({name, caption, at});
}

void DemoDirector::shootDue(double now) {
    for (auto it = planned_.begin(); it != planned_.end();) {
        if (it->at > now) {
            ++it;
            continue;
        }
        char index[8];
        // Failures count too, so numbers follow the order of attempts: after one picture and one
        // failure the next file starts with 03.
        std::snprintf(index, sizeof index, "%02zu", cells_.size() + failures_.size() + 1);
        const std::string file = framesDir_ + "/" + index + "-" + it->name + ".png";
        const std::string failure = engine::automation::screenshot(file);
        if (failure.empty())
            cells_.push_back({file, it->caption});
        else
            failures_.push_back(it->name + ": " + failure);
        // Set even when the shot failed, since the demo waits for this flag before it starts play.
        if (it->name == "menu") menuTaken_ = true;
        it = planned_.erase(it);
    }
}

void DemoDirector::watch(double now) {
    shootDue(now);
    game::GamePlay* gp = game::GamePlay::Instance;
    if (!gp) return;
    const int level = gp->level;
    auto* hud = game::GameMainWindow::Instance.get();

    if (level == 0) {
        auto* menu = game::MainMenuWindow::Instance.get();
        // A moment after the loading panel gives way, once the knife stand has settled.
        if (menu && menu->loaded) plan("menu", "the menu", now + 0.8);
        return;
    }
    const bool boss = gp->currentConfig && gp->currentConfig->isBoss;
    const BoardCount board = countBoard(*gp);
    const bool standing = gp->stats.clearedAt == 0;
    if (level != lastLevel_) {
        // A new level starts its own comparisons. Taking over the current throw count avoids a
        // false throw, and -1 apples means not yet known, which can never exceed a count.
        lastLevel_ = level;
        lastThrows_ = gp->stats.throws;
        lastApples_ = -1;
    }

    // A knife leaves the hand: the next frame shows it on its way to the board.
    if (gp->stats.throws > lastThrows_ && !boss) plan("throw", levelText(level) + ": a throw", now);
    lastThrows_ = gp->stats.throws;

    // In a spread demo a moment waits for its first level; a demo of fewer than four levels takes
    // it on whichever level it occurs.
    const auto from = [&](int first) { return !spread_ || level >= first; };
    if (standing && !boss && from(2) && board.apples > 0 && board.knives >= 3 && gp->knifeReady())
        plan("apple", levelText(level) + ": knives and an apple", now);
    // An apple gone from a standing board was cut: its halves fall for a moment.
    if (standing && from(2) && lastApples_ > board.apples)
        plan("apple-cut", levelText(level) + ": an apple cut", now + 0.2);
    // Forgets the count once the board is cleared, so apples that vanish with the board are not
    // taken for cut ones.
    lastApples_ = standing ? board.apples : -1;

    // True only in the call where the clearing time changes to a new non-zero value, so the delay
    // counts from the break itself.
    if (gp->stats.clearedAt != 0 && lastClearedAt_ != gp->stats.clearedAt) {
        if (boss)
            plan("boss-beaten", levelText(level) + ": the boss breaks", now + 0.25);
        else if (from(3))
            plan("break", levelText(level) + ": the board breaks", now + 0.12);
    }
    lastClearedAt_ = gp->stats.clearedAt;

    if (boss && hud && shown(hud->spBossStart)) plan("boss", levelText(level) + ": a boss", now + 0.5);
    if (boss && standing && board.knives >= 4 && gp->knifeReady())
        plan("boss-fight", levelText(level) + ": the boss fight", now);
    if (hud && shown(hud->chTempKnife)) plan("chooser", "the knife chooser", now + 0.4);
    if (!boss && level >= 6 && standing && board.knives >= 4 && gp->knifeReady())
        plan("later", levelText(level), now);
}

}  // namespace app
