// The companion bridge's costs on the main thread: building an event's parameter text, one
// analytics event end to end (JSON text, parse, one appended line in analytics.jsonl), the
// notification request, and a frame with nothing due for the companion and no request in flight.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/FrameLoop.h"
#include "engine/Http.h"
#include "engine/Paths.h"
#include "platform-sim/Companion.h"
#include "platform/LocalNotificationWrap.h"
#include "platform/SDKUtilsWrap.h"

namespace {

void useTempDataDir() {
    const auto dir = std::filesystem::temp_directory_path() / "zw-bench-platform";
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / "analytics.jsonl");
    engine::paths::setDataDir(dir.string());
}

void BM_EventParamsText(benchmark::State& state) {
    const game::SDKUtilsWrap::EventParams params{{"from", "wheelChest3"}, {"adsource", "Mopub"}};
    for (auto _ : state) benchmark::DoNotOptimize(game::SDKUtilsWrap::ParamsToJson(params));
}
BENCHMARK(BM_EventParamsText);

void BM_AnalyticsEventToFile(benchmark::State& state) {
    useTempDataDir();
    engine::companion::reset();
    game::SDKUtilsWrap::CallInit("SDKManager");
    const game::SDKUtilsWrap::EventParams params{{"platform", "Mopub"}, {"from", "auto"}};
    for (auto _ : state) game::SDKUtilsWrap::SdkLogEvent("ad_iad_show", params);
    engine::companion::reset();
}
BENCHMARK(BM_AnalyticsEventToFile);

void BM_NotificationRequestText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(game::LocalNotificationWrap::RequestJson(10, 86400, "Zestwick", "Your knives wait"));
}
BENCHMARK(BM_NotificationRequestText);

void BM_QuietFrameHooks(benchmark::State& state) {
    engine::companion::reset();
    engine::companion::callInit("SDKManager");  // installs the answer hook
    for (auto _ : state) engine::Http::poll();  // nothing in flight
    engine::companion::reset();
}
BENCHMARK(BM_QuietFrameHooks);

}  // namespace
