#include <cstdio>

#include "Commands.h"
#include "ToolArgs.h"

namespace tool {

int runCipher(const Args& args) {
    (void)args;
    std::fprintf(stderr, "zestwick-tool cipher: not built yet\n");
    return kUsage;
}

}  // namespace tool
