// GameConfigWrap: the game's configuration for the whole run. LoadConfig() reads the
// embedded configuration text once at start-up; Get() answers by key, remote values first.
// A missing key answers the empty string, which every reader takes as "not set" (an empty
// banner unit id means no banner), so a lookup never fails.
// The remote switch: the first run on a device (no cash decision stored) asks the game's web
// server for "/cc.txt", one integer, without blocking the frame loop. Whatever happens, a
// decision comes within 3 seconds: with no answer by then the value 1 is applied, and an answer
// that comes later is applied as well. 0 or 2 record the closed cash decision; every value then
// lets the cash balance read its switch (which asks the companion when nothing is recorded).
// A failed request, an error status or a body that is no integer is logged as an error and
// counts as 1. IsReview() says whether this version is newer than the one published online.
// Main thread only; nothing may read before LoadConfig() has run.
#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/KeyValueReader.h"

namespace game {

class GameConfigWrap {
public:
    // The parsed embedded configuration; empty until LoadConfig().
    static KeyValueMap configDic;
    // Values from the remote configuration; they win over the embedded ones.
    static std::map<std::string, nlohmann::json> resultDic;

    // Replaces configDic with the entries of ConfigFile::gameConfig (no merging).
    static void LoadConfig();
    // A remote string as it is, any other remote value as its JSON text, else the embedded
    // value, else "".
    static std::string Get(const std::string& key);

    // The remote switch.
    static constexpr float kWebConfigFallbackSeconds = 3.0f;
    static inline const std::string WebConfigPath = "/cc.txt";
    // Scheduler id of the pending fallback; -1 when none is pending.
    static int WebConfigInvokeId;
    // Replaces the build's remote host (scheme and host, optionally a port, no trailing slash).
    static void SetRemoteHost(const std::string& base);
    static std::string WebConfigUrl();
    static void GetWebConfig();
    static void InitWebConfig(const std::string& text);
    static bool IsReview();
    // The switch value of a reply body: one decimal integer, blanks and line ends around it.
    static std::optional<int> ParseWebConfig(std::string_view text);

    // What the switch did in this run, for the state dump's "remote" section.
    struct WebConfigState {
        bool requested = false;
        bool requestPending = false;
        std::vector<std::string> applied;  // the values applied, in order ("1" for fallbacks)
        std::string lastError;
    };
    static const WebConfigState& WebState();
    static void InstallDumpSection();
    static void ResetRemoteForTests();
};

}  // namespace game
