#include "engine/Device.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/Browser.h"
#endif

namespace engine {
namespace {

constexpr std::string_view kModule = "device";
#ifdef __EMSCRIPTEN__
constexpr int kVibrationMs = 60;  // about what a phone's one short buzz lasts
#endif

struct State {
    std::vector<std::string> fixedLanguages;  // empty: the system's
    int vibrations = 0;
    bool openUrls = false;
    std::vector<std::string> opened;
};

State& state() {
    static State s;
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// ISO 639-1 codes (and the old codes some systems still report) to the engine's names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 50> kLanguages{{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},         {"ms", "Malay"},
    {"fa", "Persian"},       {"ga", "Irish"},
}};

// Expects a lower-case country, as languageName passes it; an empty or other value gives plain
// "Chinese".
std::string chineseName(const std::string& country) {
    // Some systems put the script where the country goes ("zh-Hant").
    if (country == "cn" || country == "sg" || country == "hans") return "ChineseSimplified";
    if (country == "tw" || country == "hk" || country == "mo" || country == "hant")
        return "ChineseTraditional";
    return "Chinese";
}

}  // namespace

// Case does not matter, and the country counts for Chinese alone: "PT" with "BR" gives
// "Portuguese", "zh" with "TW" gives "ChineseTraditional".
std::string Device::languageName(std::string_view language, std::string_view country) {
    const std::string lang = lower(language);
    if (lang == "zh") return chineseName(lower(country));
    for (const auto& [code, name] : kLanguages)
        if (code == lang) return std::string(name);
    return "Unknown";
}

std::string Device::localeLanguageName(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const size_t cut = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, cut);
    // Chinese names its script or its country next ("zh_Hant_TW", "zh_CN"): the first decides.
    std::string_view country = cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1);
    country = country.substr(0, country.find_first_of("_-"));
    return languageName(language, country);
}

std::string Device::systemLanguage() {
    return systemLanguages().front();
}

std::vector<std::string> Device::systemLanguages() {
    if (!state().fixedLanguages.empty()) return state().fixedLanguages;
#ifndef __EMSCRIPTEN__
    // gettext's order. LANGUAGE may list several ("fr:de"): the first is the user's choice.
    // "C" and "POSIX" name no language: in LANGUAGE they are skipped, elsewhere they end the
    // search, as a locale without a language.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view locale(value);
        locale = locale.substr(0, locale.find(':'));
        const bool none = locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX";
        if (none && std::string_view(variable) == "LANGUAGE") continue;
        return {none ? "Unknown" : localeLanguageName(locale)};
    }
    return {"Unknown"};
#else
    // The page's list ("zh-TW", "ja", "en-US"): SDL splits each into language and country, and
    // puts the script of "zh-Hant" where the country goes, as localeLanguageName reads it.
    std::vector<std::string> names;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l)
            names.push_back(languageName(l->language, l->country ? l->country : ""));
        SDL_free(locales);
    }
    if (names.empty()) names.push_back("Unknown");
    return names;
#endif
}

void Device::setSystemLanguage(std::optional<std::string> name) {
    setSystemLanguages(name ? std::vector<std::string>{std::move(*name)} : std::vector<std::string>{});
}

void Device::setSystemLanguages(std::vector<std::string> names) {
    state().fixedLanguages = std::move(names);
}

void Device::vibrate() {
    ++state().vibrations;
    log::debug(kModule, "vibrate");
#ifdef __EMSCRIPTEN__
    web::vibrate(kVibrationMs);
#endif
}

int Device::vibrationCount() {
    return state().vibrations;
}

bool Device::openUrl(const std::string& url) {
    const std::string scheme =
        lower(url.substr(0, url.find(':') == std::string::npos ? 0 : url.find(':') + 1));
    const bool web = (scheme == "https:" || scheme == "http:") && url.find("//") == scheme.size();
    const bool control =
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if ((!web && scheme != "mailto:") || control) {
        log::warn(kModule, "refusing to open a link that is neither a web page nor a mail address");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The game's page is served over https: plain http would leave it for an unprotected page.
    if (scheme == "http:") {
        log::warn(kModule, "refusing to open a plain http link from the page");
        return false;
    }
#endif
    state().opened.push_back(url);
    if (!state().openUrls) return true;
#ifdef __EMSCRIPTEN__
    // In a page: a new tab that cannot reach back into ours; a mail link without an empty tab.
    return web::openUrl(url);
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warn(kModule, std::string("cannot open the link: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Device::openFolder(const std::string& directory) {
    std::error_code ec;
    // Resolves links and relative parts, and sets ec when the path does not exist.
    const std::filesystem::path dir = std::filesystem::canonical(directory, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        log::warn(kModule, "refusing to show a folder that does not exist");
        return false;
    }
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Bytes outside the plain set are percent-encoded: a space, 0x20, becomes "%20", and each byte
    // of a UTF-8 letter gets its own code. The unsigned type keeps the index c >> 4 between 0 and
    // 15.
    for (unsigned char c : dir.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    state().opened.push_back(url);
    if (!state().openUrls) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warn(kModule, std::string("cannot show the folder: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Device::setOpenUrls(bool open) {
    state().openUrls = open;
}

// Refers to the live list: later calls add to it and reset empties it.
const std::vector<std::string>& Device::openedUrls() {
    return state().opened;
}

void Device::reset() {
    state() = State{};
}

}  // namespace engine
