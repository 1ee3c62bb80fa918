// Device: the few services of the phone the game asks for by themselves.
//   - the system language, as an English language name ("English", "French",
//     "ChineseSimplified", "ChineseTraditional", "Chinese" for Chinese of no known script,
//     "Unknown" when the system says nothing usable); on the desktop from the locale
//     environment as gettext reads it (the first entry of LANGUAGE, then LC_ALL, LC_MESSAGES,
//     LANG: "zh_TW.UTF-8", "zh-Hant", "pt_BR"), in the browser from its preferred languages
//     (SDL_GetPreferredLocales: navigator.languages, every one of them in the player's order,
//     systemLanguages()), or from setSystemLanguage() when a test or a tool fixes it;
//   - one vibration: a desktop has no motor, so every request is counted (and logged at debug
//     level); the count is what headless runs and tests look at;
//   - opening a link in the system: web pages (http, https) and mail links (mailto) only, any
//     other scheme is refused so that a link from data can never start a program. Links are
//     always recorded; they reach the system only after setOpenUrls(true) (the windowed game),
//     so headless runs and tests never start a browser.
// Main thread only.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Device {
public:
    static std::string systemLanguage();
    // Every language the system names, most preferred first: the browser's whole list, the
    // desktop's one (never empty; {"Unknown"} when the system says nothing usable).
    static std::vector<std::string> systemLanguages();
    // Fixes the answer of systemLanguage(); nullopt goes back to the system's locales.
    static void setSystemLanguage(std::optional<std::string> name);
    // Fixes the whole list, as a browser names several (tests); empty goes back to the system's.
    static void setSystemLanguages(std::vector<std::string> names);
    // The English name for an ISO 639 language code and an optional ISO 3166 country code
    // ("zh", "TW" -> "ChineseTraditional"); "Unknown" for codes it does not know. Case-blind.
    static std::string languageName(std::string_view language, std::string_view country = {});
    // languageName of a locale name: "de_DE.UTF-8", "zh_Hant_TW", "zh-Hans", "pt-BR@euro".
    static std::string localeLanguageName(std::string_view locale);

    static void vibrate();
    static int vibrationCount();

    // False when the link was refused or the system could not open it.
    static bool openUrl(const std::string& url);
    static void setOpenUrls(bool open);
    // Shows a folder of this machine in the system's file manager: only an existing directory,
    // handed over as a file:// link with every unusual byte percent-encoded, so a name can never
    // become a command or another scheme. Recorded and gated like links.
    static bool openFolder(const std::string& directory);
    static const std::vector<std::string>& openedUrls();

    // Tests: no fixed language, no vibrations or links recorded, links not opened.
    static void reset();
};

}  // namespace engine
