// Content loading: the key-value reader over the whole level catalogue (done once when the
// gameplay controller starts) and one level record parse (done on every level load).
#include <benchmark/benchmark.h>

#include "content/ConfigFile.h"
#include "content/GameConfig.h"
#include "content/KeyValueReader.h"
#include "content/LevelCatalogue.h"

namespace {

void BM_ReadWholeCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        auto levels = game::KeyValueReader::Parse(game::ConfigFile::levelsStr);
        benchmark::DoNotOptimize(levels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(game::ConfigFile::levelsStr.size()));
}
BENCHMARK(BM_ReadWholeCatalogue);

void BM_ReadLevelTable(benchmark::State& state) {
    for (auto _ : state) {
        auto table = game::LevelCatalogue::ReadLevelIds();
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ReadLevelTable);

// The largest record (pattern 08: eight knives and eight apples) is the slowest to parse.
void BM_ParseOneRecord(benchmark::State& state) {
    const auto levels = game::LevelCatalogue::ReadLevels();
    const std::string& text = levels.at("99708");
    for (auto _ : state) {
        auto record = game::GameConfig::LoadLevel(text);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ParseOneRecord);

}  // namespace
