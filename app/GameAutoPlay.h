// GameAutoPlay: plays the game by itself (zestwick --autoplay, the demo) as a player would:
// through the real input path, pressing where the automation's click resolver and tap point
// say a button or the throw area is, and deciding from the game's models (GamePlay, the board's
// angle and stuck knives, the temporary-knife chooser), never from a screen's insides.
// It starts a game from the main menu's play button once the menu has loaded and shows it (or,
// without the screens, the way the playing screen would), throws only when the bottom of the
// board is clear of stuck knives now and at the moment the knife will land, takes a temporary
// knife once the chooser's designs have stopped after each boss, and takes the continue offer
// when a run is lost. An ad on screen is closed through its close button (a rewarded video once
// it has paid). With `report` it prints one line per level cleared and a summary; it is
// finished after `levels` levels (0: never).
// Lifecycle: update only (one decision per frame, game time).
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Component.h"

#include "BoardSpeed.h"

namespace app {

class GameAutoPlay : public engine::Cloneable<GameAutoPlay> {
public:
    static GameAutoPlay* Instance;

    int levels = 0;
    bool report = false;
    bool summary = true;  // with `report`: the closing summary line too (the demo keeps to its levels)
    std::FILE* out = stdout;

    // Adds the autoplayer to the scene.
    static GameAutoPlay* Start(int levels, bool report);
    bool finished() const { return finished_; }

    // Whether a knife thrown now would land clear of every stuck knife, given the board's
    // angle (degrees), its speed (degrees per second) and the stuck knives' angles on the board.
    template <class Angles>
    static bool bottomClear(float boardAngle, float speed, const Angles& stuck) {
        // The knife reaches the rim 0.04 s after the throw and is fixed there on the next pass.
        for (float lead : {0.035f, 0.05f, 0.07f})
            for (float s : stuck)
                if (gapToBottom(s + boardAngle + speed * lead) < kClearance) return false;
        return true;
    }
    static float gapToBottom(float worldAngle);
    // Degrees between two knives' axes below which their 32-unit boxes meet at the rim (radius
    // 160: 11.5 degrees), with a little to spare.
    static constexpr float kClearance = 13.0f;

    void awake() override;
    void onDestroy() override;
    void update(float dt) override;

private:
    void press(float x, float y);
    // Presses the close button of the ad on screen once it may (a rewarded video after it has
    // paid); true while an ad is on screen.
    bool closeAd();
    bool clickHandler(std::string_view window, const std::string& handler);
    void levelCleared();
    void finish();

    // Seconds the first menu may stay unpressable (loading, covered) before the game is
    // entered anyway, and how long the menu shows before PLAY is pressed.
    static constexpr float kMenuPatience = 30.0f;
    static constexpr float kMenuLook = 0.5f;

    bool finished_ = false;
    float t_ = 0;
    float waitUntil_ = 0;     // no menu or fail-screen action before this
    BoardSpeed board_;
    int seenCleared_ = -1;
    int cleared_ = 0;
    int bosses_ = 0;
    int throws_ = 0;
    int bounces_ = 0;
    int continues_ = 0;
    float outSince_ = -1;     // when the last life went
    bool respawnTried_ = false;  // the continue offer was pressed in this lost run
    float bossSince_ = -1;    // when a boss board broke
    float readySince_ = -1;
    float lastPress_ = -1;
    float menuReadySince_ = -1;  // when PLAY could first be pressed, -1 while it cannot
    double startedAt_ = 0;
    float adShownFor_ = -1;   // seconds the ad on screen has been up, -1 when none
    float lastAdPress_ = -1;
};

}  // namespace app
