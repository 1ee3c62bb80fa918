// FadeOutWindow: a one-second fade of a full-screen image from transparent to opaque; in the
// frame it is fully opaque it runs okFunc and closes. Show(okFunc) first closes a running fade
// (without its callback), so the fade starts again from transparent.
// Template "UI/FadeOutWindow": sp (the image). Uses start and update.
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine::ui {
class Image;
}

namespace game {

class FadeOutWindow : public engine::Cloneable<FadeOutWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "FadeOutWindow";
    static engine::Handle<FadeOutWindow> Instance;

    engine::ui::Image* sp = nullptr;
    float dtime = 0;  // seconds
    Callback okFunc;

    static FadeOutWindow* Show(Callback okFunc);
    static FadeOutWindow* Show() { return Show(nullptr); }
    static void Close();

    void start() override;
    void update(float dt) override;

    static void describe(engine::ClassInfo<FadeOutWindow>& c);
};

}  // namespace game
