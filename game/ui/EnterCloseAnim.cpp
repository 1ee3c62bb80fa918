/*
 * Turns an animation number from a template into tweens on the component's node. start and the
 * "OnCloseAnim" message lead to OnEnterAnim and OnCloseAnim, which pack the e_ or c_ fields into
 * one Group for play. play reads the number digit by digit, starts the matching effects and gives
 * their tweens the group's delay and easing. The tweens are also returned for callers that want
 * them; start and onMessage ignore them.
 */
#include "ui/EnterCloseAnim.h"

#include "engine/Node.h"
#include "ui/UIAlphaEffect.h"
#include "ui/UICenterDiffuseEffect.h"
#include "ui/UIPosEffect.h"
#include "ui/UIRotationEffect.h"
#include "ui/UIScaleEffect.h"
#include "ui/UISizeEffect.h"
#include "ui/UITools.h"

namespace game {

// The unnamed parameter only selects the overload for this enum. The table is static so the
// returned span stays valid, and its numbers must be kept equal to the enum's by hand.
std::span<const engine::EnumName> enumNames(EnterCloseAnim::AnimType) {
    static constexpr engine::EnumName kNames[] = {
        {"Disable", 0},          {"Alpha", 1},          {"Scale", 2},          {"Pos", 3},
        {"Size", 4},             {"Fill", 5},           {"Rotation", 6},       {"ScaleAlpha", 21},
        {"PosAlpha", 31},        {"PosScale", 32},      {"PosScaleAlpha", 321}, {"SizeAlpha", 41},
        {"SizeScale", 42},       {"SizePos", 43},       {"RotationAlpha", 61}, {"RotationScale", 62},
        {"RotationPos", 63},     {"CenterDiffuse", 1001}};
    return kNames;
}

void EnterCloseAnim::describe(engine::ClassInfo<EnterCloseAnim>& c) {
    using E = EnterCloseAnim;
    c.property("_enterAnim", &E::_enterAnim)
        .property("e_autoPlay", &E::e_autoPlay)
        .property("e_AnimTime", &E::e_AnimTime)
        .property("e_DelayTime", &E::e_DelayTime)
        .property("e_esae", &E::e_esae)
        .property("e_alpha", &E::e_alpha)
        .property("e_scale", &E::e_scale)
        .property("e_dx", &E::e_dx)
        .property("e_dy", &E::e_dy)
        .property("e_isHeight", &E::e_isHeight)
        .property("e_width", &E::e_width)
        .property("e_height", &E::e_height)
        .property("e_rotAngle", &E::e_rotAngle)
        .property("_closeAnim", &E::_closeAnim)
        .property("c_AnimTime", &E::c_AnimTime)
        .property("c_DelayTime", &E::c_DelayTime)
        .property("c_esae", &E::c_esae)
        .property("c_alpha", &E::c_alpha)
        .property("c_scale", &E::c_scale)
        .property("c_dx", &E::c_dx)
        .property("c_dy", &E::c_dy)
        .property("c_isHeight", &E::c_isHeight)
        .property("c_width", &E::c_width)
        .property("c_height", &E::c_height)
        .property("c_rotAngle", &E::c_rotAngle);
}

void EnterCloseAnim::start() {
    // With auto play off, the enter group waits until some code calls OnEnterAnim.
    if (!e_autoPlay) return;
    // Runs before the effects start, so they work on the anchors it leaves.
    UITools::ResetAndUpdateAnchors(node());
    OnEnterAnim();
}

void EnterCloseAnim::onMessage(const engine::Message& message) {
    if (message.name == "OnCloseAnim") OnCloseAnim();
}

std::vector<engine::Tween> EnterCloseAnim::OnEnterAnim() {
    // Group is filled by position, so the values must follow the order of its fields. Many
    // neighbours are floats, and a swapped pair would still compile.
    return play(Group{_enterAnim, e_AnimTime, e_DelayTime, e_esae, e_alpha, e_scale, e_dx, e_dy, e_isHeight,
                      e_width, e_height, e_rotAngle},
                true);
}

std::vector<engine::Tween> EnterCloseAnim::OnCloseAnim() {
    return play(Group{_closeAnim, c_AnimTime, c_DelayTime, c_esae, c_alpha, c_scale, c_dx, c_dy, c_isHeight,
                      c_width, c_height, c_rotAngle},
                false);
}

std::vector<engine::Tween> EnterCloseAnim::play(const Group& g, bool enter) {
    std::vector<engine::Tween> all;
    engine::Node* go = node();
    if (!go || !go->activeSelf()) return all;
    const int value = static_cast<int>(g.anim);
    // Delay and easing are applied here to every tween an effect returns, so the effects
    // themselves are given only their values and the duration.
    auto take = [&](std::vector<engine::Tween> tweens) {
        for (auto& t : tweens) {
            t.setDelay(g.delayTime).setEase(g.ease);
            all.push_back(t);
        }
    };
    // Tested before the range check below, which would turn 1001 away.
    if (value == static_cast<int>(AnimType::CenterDiffuse)) {
        take(enter ? UICenterDiffuseEffect::OnEnter(go, g.animTime)
                   : UICenterDiffuseEffect::OnClose(go, g.animTime));
        return all;
    }
    // Disable and negative numbers stop here, and so does anything longer than three digits.
    if (value <= 0 || value >= 1000) return all;
    // Takes digits from the right: 321 starts fade (1), leaves 32, starts scale (2), leaves 3,
    // starts move (3), leaves 0 and ends. All start in this one call, so they run together, and
    // the digit order only sets the order of the returned list. Combinations without a name in the
    // enum work too, but a repeated digit starts its effect twice.
    for (int rest = value; rest > 0; rest /= 10) {
        switch (rest % 10) {
            case 1:
                take(enter ? UIAlphaEffect::OnEnter(go, g.alpha, g.animTime)
                           : UIAlphaEffect::OnClose(go, g.alpha, g.animTime));
                break;
            case 2:
                take(enter ? UIScaleEffect::OnEnter(go, g.scale, g.animTime)
                           : UIScaleEffect::OnClose(go, g.scale, g.animTime));
                break;
            case 3:
                take(enter ? UIPosEffect::OnEnter(go, g.dx, g.dy, g.animTime)
                           : UIPosEffect::OnClose(go, g.dx, g.dy, g.animTime));
                break;
            case 4:
                // Size animates one axis only. With isHeight set, height 200 and width 300, the
                // 200 is used and the 300 ignored.
                if (g.isHeight)
                    take(enter ? UISizeEffect::HeightOnEnter(go, static_cast<float>(g.height), g.animTime)
                               : UISizeEffect::HeightOnClose(go, static_cast<float>(g.height), g.animTime));
                else
                    take(enter ? UISizeEffect::WidthOnEnter(go, static_cast<float>(g.width), g.animTime)
                               : UISizeEffect::WidthOnClose(go, static_cast<float>(g.width), g.animTime));
                break;
            case 5:
                // Fill takes no value from the group besides the duration.
                take(enter ? UISizeEffect::FillOnEnter(go, g.animTime)
                           : UISizeEffect::FillOnClose(go, g.animTime));
                break;
            case 6:
                take(enter ? UIRotationEffect::OnEnter(go, g.rotAngle, g.animTime)
                           : UIRotationEffect::OnClose(go, g.rotAngle, g.animTime));
                break;
            default:
                // Only the digit is skipped, not the rest of the number: 207 still plays scale for
                // its 2.
                break;  // 0, 7, 8 and 9 name no effect
        }
    }
    return all;
}

}  // namespace game
