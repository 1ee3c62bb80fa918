// UITools: small UI helpers that bind handlers to interface objects and set single components
// of positions, rotations and rectangle sizes; main thread only. The callback types live in
// core/Callback.h; UITools::Callback, BoolCallback, Multicast and NullCallback name the same ones.
#pragma once
#include "core/Callback.h"

namespace engine {
class Node;
namespace ui {
class Button;
class EventTrigger;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class UITools {
public:
    template <typename... Args>
    using Multicast = game::Multicast<Args...>;
    using Callback = game::Callback;
    using BoolCallback = game::BoolCallback;
    static inline const Callback& NullCallback = game::NullCallback;

    // ---- helpers on interface objects (all tolerate an absent object) ----
    // Handlers are added, never replaced: binding twice runs twice.
    // A button gets the callback on its click event; any other object gets a pointer-click
    // entry on its event trigger (added when missing).
    static void setOnClick(engine::Node* object, Callback cbk);
    static void setOnClick(engine::ui::Button* button, Callback cbk);
    // Pointer down runs cbk(true), pointer up cbk(false).
    static void setOnPress(engine::Node* object, BoolCallback cbk);
    // The object's event trigger, added when missing; null for an absent object.
    static engine::ui::EventTrigger* getEventListener(engine::Node* object);

    static void setLocalPositionX(engine::Node* t, float x);
    static void setLocalPositionY(engine::Node* t, float y);
    static void setLocalPositionXY(engine::Node* t, float x, float y);
    static void changeLocalPositionY(engine::Node* t, float dy);
    static void setLocalRotationZ(engine::Node* t, float z);  // degrees, keeps x and y
    static void setRectWidth(engine::ui::RectTransform* r, float w);
    static void setRectHeight(engine::ui::RectTransform* r, float h);
    static void changeRectWidth(engine::ui::RectTransform* r, float dw);
    static void changeRectHeight(engine::ui::RectTransform* r, float dh);
    // Recomputes the object's rectangle layout now (nothing without a RectTransform).
    static void ResetAndUpdateAnchors(engine::Node* object);
};

}  // namespace game
