// ScreenNote: a short line shown over the screens for a moment and then taken away: what a key
// without a button did ("Sound off" after M), or why a button's action could not be carried
// out ("Not enough coins", no program for a link). One note at a time; a new one replaces the
// one showing. Built from the template "UI/parts/Note" as the last child of the window root, so
// it is drawn above the windows open when it appears. Callers hand it the text already
// localized. Dump section "note": the text showing, or null. Main thread only.
#pragma once
#include <string>

namespace game {

class ScreenNote {
public:
    static constexpr float kShowSeconds = 1.6f;  // wall time; long enough to read a few words

    static void Show(const std::string& text);
    // The text showing now; empty when no note shows.
    static std::string Current();
    static void installAutomation();
};

}  // namespace game
