// NewWindow: the bare window pattern that new windows start from: a child window whose back
// key plays the close animation (0.2 seconds). Template "UI/NewWindow".
#pragma once
#include <string_view>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace game {

class NewWindow : public engine::Cloneable<NewWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "NewWindow";
    static engine::Handle<NewWindow> Instance;

    static NewWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override;

    static void describe(engine::ClassInfo<NewWindow>& c);

private:
    bool m_backRegistered = false;
};

}  // namespace game
