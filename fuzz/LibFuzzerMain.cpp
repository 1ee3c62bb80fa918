// The libFuzzer front of one target, named by ZW_FUZZ_TARGET when compiled.
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Entry entry = [] {
        const fuzz::Entry e = fuzz::find(ZW_FUZZ_TARGET);
        if (!e) {
            std::fprintf(stderr, "fuzz: no target '%s'\n", ZW_FUZZ_TARGET);
            std::abort();
        }
        return e;
    }();
    return entry(data, size);
}
