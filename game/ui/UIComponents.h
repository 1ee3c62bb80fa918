// UIComponents: registers the window framework's components with the component factory, so
// templates create them and bind their fields and handlers by name. The screens themselves are
// registered by the screens layer (screens/ScreenRegistry.h), which calls this first; the
// framework knows no screen. Idempotent; the UI root calls it when it wakes, and start-up code
// may call it earlier (before a scene template that holds a UIRoot is instantiated).
#pragma once

namespace game {

class UIComponents {
public:
    static void Register();
};

}  // namespace game
