// ThrowAction: the one way a throw starts. A press going down on the throw area (OnPress) and
// the bound keys (Space and Return; a gamepad button is one more name for bindKey) all end in
// the one throw the controller installs (GamePlay::Shoot).
// While a throw area is attached (the playing screen's), a key throws only when a press at the
// area's throw point would reach the area, so whatever covers it (a dialog, the knife chooser)
// stops keys exactly as it stops taps. Without one (a run with no playing screen: --play, the
// gameplay scenarios) a key throws at once. A focused text field keeps its keys.
// The automation's `tap` presses the throw point: the last attached area's, kDefaultThrowPoint
// before any.
// Needs the engine's input queue and UI event system; main thread only.
#pragma once
#include <string>

#include "core/Callback.h"
#include "engine/Math.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class ThrowAction {
public:
    // The lower middle of the canvas, where the playing screen's throw area lies.
    static constexpr engine::Vec2 kDefaultThrowPoint{360, 900};

    // Starts listening for the bound keys; every throw calls onThrow. Installing again only
    // replaces onThrow.
    static void install(Callback onThrow);
    // Stops listening and forgets the area and the extra keys (the controller's end, tests).
    static void uninstall();
    // One more key name (as engine::Input names keys) that throws.
    static void bindKey(const std::string& key);

    // The node now taking taps (the playing screen's throw area); throwPoint (design
    // coordinates) is where keys and the automation press it, clear of the buttons over it.
    static void attachArea(engine::Node* area, engine::Vec2 throwPoint);
    // Ends the area's turn; a later area's attach is left alone.
    static void detachArea(engine::Node* area);

    static engine::Vec2 throwPoint();
    // The throw area's press handler, bound by attachArea: a press going down throws.
    static void OnPress(bool down);
    // A throw, whatever asked for it.
    static void fire();
};

}  // namespace game
