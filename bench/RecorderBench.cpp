// The screen recorder: what handing a 720 x 1280 picture over costs the main thread (the copy
// into a pooled buffer; the read-back itself is the renderer's), and how fast the worker
// encodes such pictures on this machine (real-time factor: seconds of video per second of
// encoding; above 1 keeps up with play). The frames are a moving gradient with a few edges,
// busier than the game's flat backgrounds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Recorder.h"

namespace {

namespace fs = std::filesystem;
constexpr int kW = 720, kH = 1280;

std::vector<uint8_t> picture(int t) {
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
            const bool knife = std::abs(x - kW / 2) < 8 && ((y + t * 12) % kH) < 200;
            p[0] = static_cast<uint8_t>(knife ? 230 : 40 + (y >> 4));
            p[1] = static_cast<uint8_t>(knife ? 230 : 60 + ((x + t) >> 3));
            p[2] = static_cast<uint8_t>(knife ? 230 : 90);
            p[3] = 255;
        }
    return px;
}

fs::path scratch() {
    const fs::path d = fs::temp_directory_path() / "zw-bench-recorder";
    fs::create_directories(d);
    return d;
}

void BM_RecorderHandOver720x1280(benchmark::State& state) {
    engine::FrameLoop::reset();
    engine::Recorder::reset();
    engine::RecorderDef def;
    def.folder = scratch().string();
    def.queueFrames = 8;
    engine::Recorder::configure(def);
    const std::vector<uint8_t> px = picture(0);
    engine::Recorder::start((scratch() / "handover.mp4").string(), false);
    for (auto _ : state) {
        // Two frames of play make one recorded picture at 60 fps; the game's own work between
        // pictures is a sleep of a picture's time, so the encoder runs as it does in play.
        engine::FrameLoop::step(1.0f / 60);
        engine::FrameLoop::step(1.0f / 60);
        const auto began = std::chrono::steady_clock::now();
        engine::Recorder::submitFrame(kW, kH, [&](uint8_t* out) {
            std::memcpy(out, px.data(), px.size());
            return true;
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    const engine::RecorderStats stats = engine::Recorder::stats();
    engine::Recorder::waitFinished();
    state.counters["ms_per_picture"] = stats.framesTaken ? stats.copyMsTotal / stats.framesTaken : 0;
    state.counters["dropped"] = static_cast<double>(stats.framesDropped);
    engine::Recorder::reset();
    fs::remove_all(scratch());
}
BENCHMARK(BM_RecorderHandOver720x1280)->Unit(benchmark::kMillisecond)->Iterations(150)->UseManualTime();

void BM_RecorderEncode720x1280(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> frames;
    for (int t = 0; t < 8; ++t) frames.push_back(picture(t));
    double video = 0, wall = 0;
    for (auto _ : state) {
        engine::FrameLoop::reset();
        engine::Recorder::reset();
        engine::RecorderDef def;
        def.folder = scratch().string();
        def.waitWhenFull = true;  // every picture encoded: the time is the encoder's
        engine::Recorder::configure(def);
        const auto began = std::chrono::steady_clock::now();
        engine::Recorder::start((scratch() / "encode.mp4").string(), true);
        for (int i = 0; i < 90; ++i) {
            engine::FrameLoop::step(1.0f / 30);
            engine::Recorder::submitFrame(kW, kH, [&](uint8_t* out) {
                std::memcpy(out, frames[i % frames.size()].data(), frames[0].size());
                return true;
            });
        }
        engine::Recorder::stop();
        engine::Recorder::waitFinished();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        video += 3.0;
    }
    state.counters["realtime_factor"] = wall > 0 ? video / wall : 0;
    engine::Recorder::reset();
    fs::remove_all(scratch());
}
BENCHMARK(BM_RecorderEncode720x1280)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
