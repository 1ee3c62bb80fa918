// BackGroundManager: swaps the picture behind the board between the normal, boss and snow
// backgrounds, at once (no cross-fade). Instance is the one manager, set when it starts.
// The pictures are drawn for a 9:16 screen; every frame it scales its node evenly so the
// picture covers the camera's whole view (cropping the sides or top and bottom), from 3:4
// tablets to 9:21 phones and a window resized at any time.
// Needs a SpriteRenderer on its own node; bg1, bgBoss and bgSnow are resource paths.
// Lifecycle: awake/start set Instance; update fits the picture; onDestroy clears it.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ClassInfo.h"
#include "engine/Component.h"

namespace game {

class BackGroundManager : public engine::Cloneable<BackGroundManager> {
public:
    static BackGroundManager* Instance;

    std::string bg1 = "game/bg_normal";
    std::string bgBoss = "game/bg_boss";
    std::string bgSnow = "game/bg_snow";

    void ShowNormal();
    void ShowBoss();
    void ShowSnow();
    // The picture shown now ("" before the first change).
    std::string current() const;
    // Where the picture lands on the screen: design coordinates, x y width height.
    nlohmann::json screenBox() const;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;
    static void describe(engine::ClassInfo<BackGroundManager>& c);

private:
    void show(const std::string& sprite);
    void coverView();
};

}  // namespace game
