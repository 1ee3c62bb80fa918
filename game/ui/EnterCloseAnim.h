// EnterCloseAnim: animates any object of a window template in when it starts and out when the
// window's CloseAnim sends "OnCloseAnim" through the window's tree, with no code in the screens.
// AnimType's decimal digits name the effects to combine (1 fade, 2 scale, 3 move, 4 size,
// 5 fill, 6 rotation; 321 plays fade, scale and move together); 1001 moves out from the centre;
// other values from 1000 up, and the digits 0, 7, 8, 9, start nothing. Every effect of a group
// takes the group's duration, delay and easing. An inactive object plays nothing. Templates
// give an AnimType by number or by name ("PosScaleAlpha"), an ease by number or by the engine's
// name for it ("out-back").
// Uses start (the enter group when e_autoPlay) and the "OnCloseAnim" message.
#pragma once
#include <span>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/EnumNames.h"
#include "engine/Tween.h"

namespace game {

class EnterCloseAnim : public engine::Cloneable<EnterCloseAnim> {
public:
    enum class AnimType : int {
        Disable = 0,
        Alpha = 1,
        Scale = 2,
        Pos = 3,
        Size = 4,
        Fill = 5,
        Rotation = 6,
        ScaleAlpha = 21,
        PosAlpha = 31,
        PosScale = 32,
        PosScaleAlpha = 321,
        SizeAlpha = 41,
        SizeScale = 42,
        SizePos = 43,
        RotationAlpha = 61,
        RotationScale = 62,
        RotationPos = 63,
        CenterDiffuse = 1001,
    };
    // The names above, for templates ("_enterAnim": "ScaleAlpha" is 21).
    friend std::span<const engine::EnumName> enumNames(AnimType);

    // One group of settings; the enter group reads start values, the close group end values.
    struct Group {
        AnimType anim = AnimType::Disable;
        float animTime = 0.2f;  // seconds
        float delayTime = 0;    // seconds
        engine::Ease ease = engine::Ease::OutBack;
        float alpha = 0;
        float scale = 0;
        float dx = 0, dy = 0;
        bool isHeight = false;
        int width = 0, height = 0;
        float rotAngle = 0;  // degrees
    };

    AnimType _enterAnim = AnimType::Disable;
    bool e_autoPlay = true;
    float e_AnimTime = 0.2f;
    float e_DelayTime = 0;
    engine::Ease e_esae = engine::Ease::OutBack;
    float e_alpha = 0, e_scale = 0, e_dx = 0, e_dy = 0;
    bool e_isHeight = false;
    int e_width = 0, e_height = 0;
    float e_rotAngle = 0;

    AnimType _closeAnim = AnimType::Disable;
    float c_AnimTime = 0.2f;
    float c_DelayTime = 0;
    engine::Ease c_esae = engine::Ease::InBack;
    float c_alpha = 0, c_scale = 0, c_dx = 0, c_dy = 0;
    bool c_isHeight = false;
    int c_width = 0, c_height = 0;
    float c_rotAngle = 0;

    // Both return the tweens they started (empty when nothing plays).
    std::vector<engine::Tween> OnEnterAnim();
    std::vector<engine::Tween> OnCloseAnim();

    void start() override;
    void onMessage(const engine::Message& message) override;

    static void describe(engine::ClassInfo<EnterCloseAnim>& c);

private:
    std::vector<engine::Tween> play(const Group& g, bool enter);
};

}  // namespace game
