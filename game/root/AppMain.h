// AppMain: the application's entry component; one lives on the root node tagged "AppMain".
//   awake (before the first frame): 60 frames per second, the log level, the embedded
//     configuration, the platform services (ads and the companion), sound and languages.
//   update, every frame: the one-time Init on the first frame (main menu, the cash switch from
//     a stored decision or the remote switch, the invite code, the 150-second interstitial
//     timer), then the back key (Escape runs the top handler of the back-key stack), then one
//     pass of the deferred-call scheduler. A failure ends that frame's step and is logged; the
//     game keeps running. Init never runs twice, even when it fails.
//   onApplicationPause: going to the background schedules the one-day notification, coming
//     back cancels all of them; quitting behaves as going to the background.
// CreateScene() builds the first scene's roots: "SDKManager" (the companion's receiver), then
// "AppMain", so the companion is bound before the start-up sequence runs. Its awake registers
// everything the game builds from templates (GameRegistry), then runs the optional hook a build
// passes for screens of its own (the sample set of `--sample`).
// AppMain is the composition root: the one place above the screens that knows every subsystem.
// Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace game {

class AppMain : public engine::Cloneable<AppMain> {
public:
    static inline const std::string Tag = "AppMain";
    static constexpr int kTargetFps = 60;
    static constexpr float kAutoFullPageSeconds = 150.0f;
    static constexpr int kNotificationDelaySeconds = 86400;

    static AppMain* Instance;

    // Language tables by name (the asset's name, then its text), loaded in order at start-up.
    struct LanguageText {
        std::string name;
        std::string text;
    };
    std::vector<LanguageText> languageTexts;
    bool inited = false;

    // The roots of the first scene; returns the AppMain component. moreRegistrations runs in
    // awake, right after the game's own registrations.
    static AppMain* CreateScene(std::function<void()> moreRegistrations = nullptr);
    // Authoring tools: configuration and languages without running the game.
    static void loadConfigInEdit();
    // Loads the table of every language the configuration lists (the configuration first). The
    // web page's start runs it early too, to know the language before any text is drawn.
    static void LoadLanguages();

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;
    void onApplicationPause(bool pause) override;
    void onApplicationQuit() override;

    // The notification title and message (the display name, the localized reminder).
    static std::string NotificationTitle();
    static std::string NotificationMessage();

private:
    void Init();
    void frameStep();
    static void toggleSoundByKey();
};

}  // namespace game
