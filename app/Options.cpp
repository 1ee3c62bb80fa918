#include "Options.h"

#include <charconv>
#include <cstdio>

#include "engine/AdNetwork.h"

namespace app {
namespace {
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}
}  // namespace

bool acceptableRemoteBase(const std::string& url) {
    auto hostOf = [&](size_t schemeLength) {
        const std::string rest = url.substr(schemeLength);
        const auto end = rest.find_first_of("/?#");
        return rest.substr(0, end);
    };
    auto hostName = [](const std::string& hostPort) {
        if (!hostPort.empty() && hostPort.front() == '[') return hostPort.substr(0, hostPort.find(']') + 1);
        return hostPort.substr(0, hostPort.find(':'));
    };
    if (url.rfind("https://", 0) == 0) return !hostName(hostOf(8)).empty();
    if (url.rfind("http://", 0) == 0) {
        // Plain http carries the switch unprotected, so it is only for a server on this machine.
        const std::string host = hostName(hostOf(7));
        return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    }
    return false;
}

const char* usageText() {
    return "usage: zestwick [--headless] [--data-dir DIR] [--seed N] [--fps N] [--size WxH]\n"
           "                [--script FILE] [--start-time SECONDS] [--demo] [--demo-out DIR]\n"
           "                [--remote-config URL]\n"
           "                [--companion-query TEXT|none] [--companion-query-delay SECONDS]\n"
           "                [--ads fill=F,latency=S,video=S,fail=load|play|none]\n"
           "                [--autoplay] [--levels N] [--level-records FILE] [--play] [--sample]\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--demo-out") {
            if (!value(o.demoOut)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--seed") {
            uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, seed)) return error = "--seed needs a whole number", std::nullopt;
            o.seed = seed;
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
                return error = "--fps needs a whole number from 1 to 1000", std::nullopt;
        } else if (a == "--start-time") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.startTime)) return error = "--start-time needs a number", std::nullopt;
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return std::nullopt;
            if (!acceptableRemoteBase(o.remoteConfig))
                return error = "--remote-config needs https://HOST[:PORT] (http only to 127.0.0.1 or localhost)",
                       std::nullopt;
        } else if (a == "--companion-query") {
            if (!value(v)) return std::nullopt;
            if (v == "none")
                o.companionQuery.reset();
            else
                o.companionQuery = v;
        } else if (a == "--companion-query-delay") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.companionQueryDelay) || o.companionQueryDelay < 0)
                return error = "--companion-query-delay needs seconds, 0 or more", std::nullopt;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--sample") {
            o.sample = true;
        } else if (a == "--levels") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.levels) || o.levels < 0)
                return error = "--levels needs a whole number, 0 or more", std::nullopt;
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            engine::ads::Settings ads;
            std::string why;
            if (!engine::ads::parseSettings(o.ads, ads, why)) return error = "--ads: " + why, std::nullopt;
        } else if (a == "--level-records") {
            if (!value(o.levelRecords)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) ||
                !parseNumber(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16)
                return error = "--size needs WIDTHxHEIGHT, e.g. 720x1280", std::nullopt;
            o.sizeGiven = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!o.script.empty() && !o.headless) o.headless = true;
    return o;
}

}  // namespace app
