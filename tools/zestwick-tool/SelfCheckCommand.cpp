// zestwick-tool self-check: a quick health check of a build, one line per check.
//   - the preference cipher: the standard key derivation and a round trip of the build's
//     pass phrase (without ever printing it);
//   - invite codes made by this build verify in this build;
//   - the preference store writes and reads back atomically (in a scratch folder, never the
//     player's own);
//   - the embedded configuration, level catalogue and level table parse, and every id of the
//     table has a record;
//   - the assets folder the game would use holds what it cannot start without.
// Exit 0 when every check passes, 1 otherwise.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Commands.h"
#include "ToolArgs.h"
#include "content/AssetCheck.h"
#include "content/GameConfig.h"
#include "content/GameConfigWrap.h"
#include "content/LevelCatalogue.h"
#include "data/EncryptCode.h"
#include "data/Redeem.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace tool {
namespace {

constexpr const char* kHelp =
    "usage: zestwick-tool self-check\n"
    "  checks the preference cipher, invite codes, the preference store, the embedded\n"
    "  content and the assets folder; prints one line per check; exit 0 when all pass, 1 otherwise\n";

struct Outcome {
    bool ok;
    std::string detail;
};

Outcome checkCipher() {
    using game::EncryptCode;
    // MD5 of the empty text, Base64: a fixed point of every correct libcrypto.
    if (EncryptCode::MakeMD5("") != "1B2M2Y8AsgTpgAmY7PhCfg==") return {false, "MD5 key derivation is wrong"};
    const std::string key = EncryptCode::MakeMD5(game::EncryptCode::MakeMD5(""));
    if (key.size() != 24 || key.substr(22) != "==")
        return {false, "key material is not 24 bytes ending in =="};
    if (EncryptCode::encodeString("").size() != 12) return {false, "the empty text does not give one block"};
    for (const char* text : {"", "userCoinSaveKey", "12.34568", "True,False,False,False,", "ünïcödé ✓"}) {
        const auto back = EncryptCode::decodeString(EncryptCode::encodeString(text));
        if (!back || *back != text) return {false, std::string("round trip fails for '") + text + "'"};
    }
    return {true, "round trip and key derivation"};
}

Outcome checkCodes() {
    for (int i = 0; i < 100; ++i) {
        const std::string code = game::Redeem::CreateOne(8);
        if (code.size() != 8 || !game::Redeem::VerifyCode(code))
            return {false, "code " + code + " does not verify"};
    }
    return {true, "100 new codes verify"};
}

Outcome checkStore() {
    char scratch[] = "/tmp/zestwick-self-check-XXXXXX";
    if (!::mkdtemp(scratch)) return {false, "cannot make a scratch folder"};
    const std::string previous = engine::paths::dataDir();
    engine::paths::setDataDir(scratch);
    engine::Preferences::reload();
    Outcome outcome{true, "write, reload and read back"};
    if (!engine::Preferences::setString("self-check", "value"))
        outcome = {false, "the store cannot be written"};
    engine::Preferences::reload();
    if (outcome.ok && engine::Preferences::getString("self-check") != "value")
        outcome = {false, "the value did not come back"};
    engine::paths::setDataDir(previous);
    engine::Preferences::reload();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return outcome;
}

Outcome checkContent() {
    game::GameConfigWrap::LoadConfig();
    if (game::GameConfigWrap::configDic.empty()) return {false, "the embedded configuration is empty"};
    const auto levels = game::LevelCatalogue::ReadLevels();
    const auto table = game::LevelCatalogue::ReadLevelIds();
    if (levels.empty()) return {false, "the level catalogue is empty"};
    for (const auto& [id, text] : levels)
        if (!game::GameConfig::LoadLevel(text)) return {false, "level record " + id + " does not parse"};
    for (int row = 1; row <= game::LevelCatalogue::kTableRows; ++row) {
        const auto it = table.find(std::to_string(row));
        if (it == table.end() || it->second.empty())
            return {false, "the level table has no row " + std::to_string(row)};
        for (int id : it->second)
            if (!levels.count(std::to_string(id)))
                return {false, "row " + std::to_string(row) + " names record " + std::to_string(id) +
                                   ", which is missing"};
    }
    return {true, std::to_string(levels.size()) + " level records, " + std::to_string(table.size()) +
                      " table rows"};
}

Outcome checkAssets() {
    const std::string& dir = engine::paths::assetsDir();
    const auto missing = game::AssetCheck::Missing(dir);
    if (!missing.empty()) return {false, dir + ": missing " + game::AssetCheck::Describe(missing)};
    if (const auto broken = game::AssetCheck::Unparsable(dir); !broken.empty())
        return {false, dir + ": " + game::AssetCheck::Describe(broken) + " do not parse"};
    return {true, dir};
}

}  // namespace

int runSelfCheck(const Args& args) {
    const ToolArgs parsed(args, {}, {});
    if (parsed.help()) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    parsed.expectPositionals(0);
    const std::vector<std::pair<const char*, std::function<Outcome()>>> checks = {
        {"cipher", checkCipher}, {"codes", checkCodes}, {"store", checkStore}, {"content", checkContent},
        {"assets", checkAssets}};
    bool allOk = true;
    for (const auto& [name, run] : checks) {
        const Outcome o = run();
        allOk = allOk && o.ok;
        std::printf("%-8s %s  %s\n", name, o.ok ? "ok  " : "FAIL", o.detail.c_str());
    }
    std::printf("%s\n", allOk ? "all checks passed" : "some checks failed");
    return allOk ? kOk : kNegative;
}

}  // namespace tool
