// Test helper: writes a player's preference store before a run, every name and value
// enciphered as the game keeps them (through the inspector's `cipher encode`).
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace testing_support {

inline std::string encodeForStore(const std::string& text) {
    auto r = runProgram("zestwick-tool", "cipher encode " + text);
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out.substr(0, r.out.find_last_not_of("\r\n") + 1);
}

// Replaces the store of dataDir with these entries (values as the store's text: "12.5", "10").
inline void seedStore(const std::filesystem::path& dataDir,
                      const std::map<std::string, std::string>& entries) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [k, v] : entries) prefs[encodeForStore(k)] = encodeForStore(v);
    std::filesystem::create_directories(dataDir);
    writeText(dataDir / "prefs.json", prefs.dump());
}

// A new genuine reward code, as `zestwick-tool code new` makes it.
inline std::string newRewardCode() {
    auto r = runProgram("zestwick-tool", "code new");
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out.substr(0, r.out.find_last_not_of("\r\n") + 1);
}

}  // namespace testing_support
