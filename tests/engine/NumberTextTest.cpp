// The fallback number texts (what the web build uses) against std::to_chars / std::from_chars:
// every stored or shown number must be spelt byte for byte as the desktop spells it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/NumberText.h"

namespace fb = engine::number::fallback;

namespace {

template <typename T>
std::string stdShortest(T v) {
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
template <typename T>
std::string fbShortest(T v) {
    char buf[128];
    auto r = fb::toChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}
std::string stdFormat(double v, std::chars_format f, int p) {
    std::string buf(400, '\0');
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, f, p);
    return std::string(buf.data(), r.ptr);
}
std::string fbFormat(double v, std::chars_format f, int p) {
    std::string buf(400, '\0');
    auto r = fb::toChars(buf.data(), buf.data() + buf.size(), v, f, p);
    return std::string(buf.data(), r.ptr);
}

const std::vector<double> kDoubles = {
    0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.3, 1.5, 2.5, 10, 100, 1e6, 1e7, 1e15, 1e16, 1e17, 1e20, 1e21,
    1e22, 1e23, 123456789012345678.0, 0.001, 0.0001, 1e-5, 1e-7, 1e-10, 3.14159, 2.718281828459045,
    1.0 / 3, 2.0 / 3, 999.99, 1234.5, 0.5, 0.05, 0.005, 9.95, 19.99, 4.35, 0.01, 100.005, 1e300,
    1e-300, 5e-324, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon(), 9007199254740993.0,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), 1729, 65536, 0x1p-1022, 0x1p1023, 1.7976931348623157e308};

}  // namespace

TEST(NumberTextTest, ShortestSpellingMatchesTheStandardForDoublesAndFloats) {
    for (double v : kDoubles) {
        EXPECT_EQ(fbShortest(v), stdShortest(v)) << v;
        EXPECT_EQ(fbShortest(-v), stdShortest(-v)) << -v;
        const float f = static_cast<float>(v);
        EXPECT_EQ(fbShortest(f), stdShortest(f)) << f;
    }
    // Random bit patterns reach every exponent and the round-trip boundaries.
    std::mt19937_64 rng(42);
    for (int i = 0; i < 200000; ++i) {
        const uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isnan(d)) continue;
        ASSERT_EQ(fbShortest(d), stdShortest(d)) << "bits " << bits;
        const uint32_t fbits = static_cast<uint32_t>(bits);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isnan(f)) continue;
        ASSERT_EQ(fbShortest(f), stdShortest(f)) << "bits " << fbits;
    }
    // Game-sized values: coins, seconds, prices.
    std::uniform_real_distribution<double> money(0, 100000);
    for (int i = 0; i < 100000; ++i) {
        const double d = std::round(money(rng) * 100) / 100;
        ASSERT_EQ(fbShortest(d), stdShortest(d)) << d;
        ASSERT_EQ(fbShortest(static_cast<float>(d)), stdShortest(static_cast<float>(d))) << d;
    }
}

TEST(NumberTextTest, FixedScientificAndGeneralWithPrecisionMatchTheStandard) {
    const std::chars_format formats[] = {std::chars_format::fixed, std::chars_format::scientific,
                                         std::chars_format::general};
    for (double v : kDoubles)
        for (auto f : formats)
            for (int p : {0, 1, 2, 3, 6, 7, 17, 30}) {
                EXPECT_EQ(fbFormat(v, f, p), stdFormat(v, f, p)) << v << " precision " << p;
                EXPECT_EQ(fbFormat(-v, f, p), stdFormat(-v, f, p)) << -v << " precision " << p;
            }
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 50000; ++i) {
        const double v = any(rng);
        ASSERT_EQ(fbFormat(v, std::chars_format::fixed, 2), stdFormat(v, std::chars_format::fixed, 2)) << v;
        const float f = static_cast<float>(v);
        ASSERT_EQ(fbFormat(f, std::chars_format::general, 7), stdFormat(f, std::chars_format::general, 7)) << f;
    }
}

TEST(NumberTextTest, ReadingMatchesTheStandardIncludingWhatItRefuses) {
    const char* texts[] = {"0",      "-0",     "1",     "-1.5",      "3.25e2",    "1E+07",     "1e-5",
                           ".5",     "5.",     "-.5",   "0.1",       "12abc",     "1e",        "1e+",
                           "1.2.3",  "inf",    "-inf",  "Infinity",  "INF",       "infinit",   "nan",
                           "nan(x1)", "NaN",   "nan(",  "+1",        " 1",        "\t1",       "",
                           "-",      ".",      "e5",    "0x1A",      "0x",        "1e400",     "-1e400",
                           "1e-400", "4.9e-324", "123456789012345678901234567890", "007", "1_000",
                           "3.4028235e38", "3.5e38", "1e-46", "2.5", "-0.0e0"};
    for (const char* t : texts) {
        const char* end = t + std::strlen(t);
        double a = 42, b = 42;
        const auto ra = std::from_chars(t, end, a);
        const auto rb = fb::fromChars(t, end, b);
        EXPECT_EQ(ra.ec, rb.ec) << "double '" << t << "'";
        EXPECT_EQ(ra.ptr - t, rb.ptr - t) << "double '" << t << "'";
        if (!std::isnan(a) || !std::isnan(b)) {
            EXPECT_EQ(a, b) << "double '" << t << "'";
        }
        float fa = 42, fb2 = 42;
        const auto rfa = std::from_chars(t, end, fa);
        const auto rfb = fb::fromChars(t, end, fb2);
        EXPECT_EQ(rfa.ec, rfb.ec) << "float '" << t << "'";
        EXPECT_EQ(rfa.ptr - t, rfb.ptr - t) << "float '" << t << "'";
        if (!std::isnan(fa) || !std::isnan(fb2)) {
            EXPECT_EQ(fa, fb2) << "float '" << t << "'";
        }
    }
    // Every shortest text reads back to its value through both.
    std::mt19937_64 rng(3);
    for (int i = 0; i < 50000; ++i) {
        const uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        const std::string s = stdShortest(d);
        double back = 0;
        const auto r = fb::fromChars(s.data(), s.data() + s.size(), back);
        ASSERT_EQ(r.ec, std::errc{}) << s;
        ASSERT_EQ(back, d) << s;
    }
}

TEST(NumberTextTest, TooSmallABufferIsRefusedLikeTheStandard) {
    char buf[3];
    EXPECT_EQ(fb::toChars(buf, buf + sizeof buf, 1234.5).ec, std::errc::value_too_large);
    EXPECT_EQ(std::to_chars(buf, buf + sizeof buf, 1234.5).ec, std::errc::value_too_large);
    EXPECT_EQ(fb::toChars(buf, buf + sizeof buf, 1.5).ec, std::errc{});
}
