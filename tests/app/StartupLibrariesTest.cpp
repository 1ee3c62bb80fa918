// What the program maps before main(): the HTTP client (libcurl and its TLS stack) and the mixer
// with its decoders are loaded when first needed, so a start does not pay for some forty
// libraries it may never use. A link line that names them again would bring them back.
#include <gtest/gtest.h>

#include <string>

#include "RunProgram.h"

TEST(StartupLibraries, TheGameNeedsNeitherCurlNorTheMixerToStart) {
    const auto r = testing_support::detail::runCommand("readelf -d " + std::string(ZW_BIN_DIR) + "/zestwick 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_NE(r.out.find("(NEEDED)"), std::string::npos) << r.out;
    for (const char* lib : {"libcurl", "libSDL2_mixer", "libav"})
        EXPECT_EQ(r.out.find(lib), std::string::npos) << lib << " is linked: " << r.out;
}
