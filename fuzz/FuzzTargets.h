// The fuzz targets: one entry function per reader of outside input, each taking any bytes and
// returning 0. libFuzzer drives them (fuzz/LibFuzzerMain.cpp, `make fuzz`); the ordinary test
// build replays every seed and every input that ever crashed through the same functions
// (tests/fuzz), so a fixed crash stays fixed. A target that finds a fault crashes (a sanitizer
// report, an assertion) or aborts with a message when a round trip gives a wrong value.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target {
    std::string_view
        name;  // also the folder of its seeds (fuzz/corpus/NAME) and crashes (fuzz/regressions/NAME)
    Entry entry;
};

const std::vector<Target>& targets();
Entry find(std::string_view name);

}  // namespace fuzz
