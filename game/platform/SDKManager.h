// SDKManager: the receiver of the phone-side companion's answers, and the start of the
// platform services.
//   Needs: a root node whose name is the address the companion answers to (AppMain's scene
//   builder makes one named "SDKManager").
//   awake: binds the companion with this node's name, connects the game's analytics, query
//   and error reporting to it and fetches the device id once.
//   Messages: "onQuery" and "onAfterQuery" with one text argument, the query's answer.
//   onDisable: tells the advertising wrapper (it drops its banner).
// Main thread only; one instance per scene (_instance).
#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

class SDKManager : public engine::Cloneable<SDKManager> {
public:
    static inline const std::string NodeName = "SDKManager";
    static SDKManager* _instance;

    // Starts the advertising wrapper (called once during the application's start-up).
    static void Init();

    // The query's answers. A non-empty text is the companion's verdict that cash may open; the
    // decision recorded is still the closed one (see CashUtil::setCashOpen).
    static void onQuery(const std::string& info);
    // The late form: only while the switch has been read and is closed.
    static void onAfterQuery(const std::string& info);

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void onMessage(const engine::Message& message) override;
};

}  // namespace game
