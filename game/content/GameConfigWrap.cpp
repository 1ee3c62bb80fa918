/*
 * Answers configuration lookups from a remote map laid over the embedded one, and runs the
 * one-integer web switch. GetWebConfig starts a request and a timer; both hand text to
 * InitWebConfig, which turns it into a number, notes it in g_web and passes the decision to
 * CashUtil. The reply cancels the timer, but the timer leaves the request running, so one run can
 * apply two values.
 */
#include "content/GameConfigWrap.h"

#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "content/ConfigFile.h"
#include "core/FuncTools.h"
#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "engine/Log.h"
#include "data/CashUtil.h"
#include "engine/Automation.h"
#include "engine/Http.h"

namespace game {
namespace {

// Joined directly with WebConfigPath, which brings its own leading slash, so it must not end in
// one.
std::string g_remoteHost = BuildSettings::REMOTE_CONFIG_HOST;
GameConfigWrap::WebConfigState g_web;

// The reply is outside input: in the log it appears shortened, with control characters and
// bytes that are not UTF-8 shown as '?', so a crafted body cannot forge log lines or garble
// the terminal.
std::string printable(std::string_view text) { return engine::log::printable(text, 64); }

void onWebConfigAnswer(const engine::HttpResponse& r) {
    g_web.requestPending = false;
    // An id of -1 means the fallback has already fired, so there is nothing to remove. Otherwise
    // it must be cancelled here, or it would apply "1" over this reply.
    if (GameConfigWrap::WebConfigInvokeId != -1) {
        InvokeFunc::RemoveInvokeFunc(GameConfigWrap::WebConfigInvokeId);
        GameConfigWrap::WebConfigInvokeId = -1;
    }
    if (!r.ok()) {
        g_web.lastError = r.error;
        Logs::Error("Request error : " + r.error);
        // An error status ends here, so the body of an error page is not parsed as a switch value.
        GameConfigWrap::InitWebConfig("1");
        return;
    }
    GameConfigWrap::InitWebConfig(r.body);
}

}  // namespace

int GameConfigWrap::WebConfigInvokeId = -1;

KeyValueMap GameConfigWrap::configDic;
std::map<std::string, nlohmann::json> GameConfigWrap::resultDic;

void GameConfigWrap::LoadConfig() {
    configDic = KeyValueReader::Parse(ConfigFile::gameConfig);
}

std::string GameConfigWrap::Get(const std::string& key) {
    if (auto remote = resultDic.find(key); remote != resultDic.end()) {
        // dump() would put quotes around a string, so strings are taken raw; a remote number 5
        // answers "5" and true answers "true".
        if (remote->second.is_string()) return remote->second.get<std::string>();
        return remote->second.dump();
    }
    if (auto local = configDic.find(key); local != configDic.end()) return local->second;
    return "";
}

}  // namespace game

namespace game {

void GameConfigWrap::SetRemoteHost(const std::string& base) {
    g_remoteHost = base;
    while (!g_remoteHost.empty() && g_remoteHost.back() == '/') g_remoteHost.pop_back();
}

std::string GameConfigWrap::WebConfigUrl() {
    return g_remoteHost + WebConfigPath;
}

void GameConfigWrap::GetWebConfig() {
    g_web.requested = true;
    g_web.requestPending = true;
    engine::HttpRequestDef def;
    def.url = WebConfigUrl();
    def.maxBodyBytes = 64 * 1024;  // one integer; anything bigger is not our file
    engine::Http::get(def, onWebConfigAnswer);
    WebConfigInvokeId = InvokeFunc::AddInvokeFunc(kWebConfigFallbackSeconds, [] {
        // Cleared first, so that a later reply does not try to remove a timer that has already
        // run.
        WebConfigInvokeId = -1;
        InitWebConfig("1");
    });
}

// from_chars takes neither leading blanks nor a plus sign, so both are stripped first. It also
// stops quietly at the first non-digit, hence the check that it reached the end: " 2\r\n" gives 2,
// while "2x", "2 0", an empty text and a number too large for int give nullopt.
std::optional<int> GameConfigWrap::ParseWebConfig(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

void GameConfigWrap::InitWebConfig(const std::string& text) {
    Logs::Log("cc", printable(text));
    auto value = ParseWebConfig(text);
    if (!value) {
        // Treated as a failed request: a server error page served with a success status must
        // not leave the device without a decision for the run.
        g_web.lastError = "reply is not a whole number";
        Logs::Error("Request error : " + g_web.lastError);
        value = 1;
    }
    g_web.applied.push_back(std::to_string(*value));
    // The closed decision must be recorded before initCashOpen, which reads it.
    if (*value == 0 || *value == 2) CashUtil::setCashOpen(false);
    CashUtil::initCashOpen();
}

// With no published version known the answer is true; an equal version gives false, since the
// comparison must be above zero.
bool GameConfigWrap::IsReview() {
    auto it = resultDic.find("online_version");
    if (it == resultDic.end()) return true;
    const std::string online = it->second.is_string() ? it->second.get<std::string>() : it->second.dump();
    return FuncTools::DotNumCompare(BuildSettings::APP_VERSION, online) > 0;
}

const GameConfigWrap::WebConfigState& GameConfigWrap::WebState() {
    return g_web;
}

void GameConfigWrap::InstallDumpSection() {
    // The lambda reads the statics when the dump is taken, so it shows the state at that moment.
    engine::automation::setDumpSection("remote", [] {
        return nlohmann::json{{"requested", g_web.requested},
                              {"requestPending", g_web.requestPending},
                              {"fallbackPending", WebConfigInvokeId != -1},
                              {"applied", g_web.applied},
                              {"error", g_web.lastError},
                              {"decisionStored", CashUtil::hasRecord()}};
    });
}

// The entries of configDic and resultDic stay as they are.
void GameConfigWrap::ResetRemoteForTests() {
    g_remoteHost = BuildSettings::REMOTE_CONFIG_HOST;
    g_web = {};
    WebConfigInvokeId = -1;
}

}  // namespace game
