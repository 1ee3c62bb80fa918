// The rule of the CashOpen marker that sits on the cash parts of screens: each time its object
// becomes active, the object stays shown only when the cash switch is in the state the marker
// wants (setActive true: shown while the feature is open; false: shown while it is closed).
// The check runs on activation only; a switch change is seen the next time the window opens.
// This holds the decision alone: the scene component that applies it to its node (in
// onEnable) comes with the engine's component layer and calls shouldBeActive().
#pragma once

namespace game {

class CashOpenRule {
public:
    bool setActive = true;  // the switch state in which the object is shown

    // Whether the object stays active, for a given state of the switch.
    bool shouldBeActive(bool cashOpen) const { return cashOpen == setActive; }
    // The same against the current switch (CashUtil::isCashOpen()).
    bool shouldBeActive() const;
};

}  // namespace game
