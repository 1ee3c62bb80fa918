// SampleMainWindow: the main window of the sample screen set (zestwick --sample), a bench for
// the window framework apart from the game. Its buttons open a child window, a second main
// window, a static badge, a one-button and a two-button message, two messages at once, the
// shared loading overlay (one or two waiting callers, and a stray close), and a row list of 100
// entries in lazy and in pool mode. A label shows the waiting callers of the loading overlay,
// another the answers of the template's key tables, looked up when the window is shown.
// Template "UI/SampleMainWindow": labelLoading, labelKeys, labelResult, and key tables on the
// root ("title", "buttons", plus one key without a part) and on Frame/Info/Keys (named "sub", two levels
// below). Uses OnShow/OnClose and update (the waiting count). Main thread only.
#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine::ui {
class Text;
}

namespace game {

class SampleMainWindow : public engine::Cloneable<SampleMainWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "SampleMainWindow";
    static engine::Handle<SampleMainWindow> Instance;
    // Seconds the loading overlay's callers wait before they close it again.
    static constexpr float kFirstWaitSeconds = 1.0f;
    static constexpr float kSecondWaitSeconds = 2.0f;

    engine::ui::Text* labelLoading = nullptr;
    engine::ui::Text* labelKeys = nullptr;
    engine::ui::Text* labelResult = nullptr;

    // What the key tables answered when the window was last shown (key -> part name or null).
    static nlohmann::json keyAnswers;

    static SampleMainWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;
    void update(float dt) override;

    void openChild();
    void openSecond();
    void openStatic();
    void openAlert();
    void openConfirm();
    void openTwoAlerts();
    void openLoading();
    void openLoadingTwice();
    void strayLoadingClose();
    void openLazyList();
    void openPoolList();

    static void describe(engine::ClassInfo<SampleMainWindow>& c);

private:
    void lookUpKeys();
    void showResult(const std::string& text);
    int m_shownCount = -1;
};

}  // namespace game
