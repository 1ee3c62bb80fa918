// UIComponents: registers the window framework's components with the component factory, so
// templates create them and bind their fields and handlers by name. The framework knows no
// screen: the composition root (root/GameRegistry.h) calls this and then registers the screens,
// once at start-up, before a scene template that holds a UIRoot is instantiated. Registering
// again is harmless.
#pragma once

namespace game {

class UIComponents {
public:
    static void Register();
};

}  // namespace game
