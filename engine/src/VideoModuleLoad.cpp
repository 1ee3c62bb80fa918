// Finds and loads the video module (video/VideoModule.h) once, for every thread.
#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/AppIdentity.h"
#include "engine/Log.h"
#include "video/VideoModule.h"

namespace engine::video {
namespace {

namespace fs = std::filesystem;

struct Loaded {
    const Module* module = nullptr;
    std::string why;
};

// The places the module may be, best first; empty when the program cannot tell where it is.
std::vector<fs::path> candidates(std::string& why) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        why = "cannot tell where the program is, so no video module: " + ec.message();
        return {};
    }
    const fs::path dir = exe.parent_path();
    // A build tree keeps it beside the programs; an installed copy in lib/<app folder>/modules/
    // (one level below lib/<app folder>/, so a package's tools do not take it for a system
    // library that needs ldconfig), or directly in lib/<app folder>/ as older installs had it.
    const fs::path lib = dir / "../lib" / appIdentity().dataFolderName;
    return {dir / kModuleFile, lib / "modules" / kModuleFile, lib / kModuleFile};
}

Loaded find() {
    Loaded out;
    std::error_code ec;
    const std::vector<fs::path> files = candidates(out.why);
    if (files.empty()) return out;
    for (const fs::path& file : files) {
        if (!fs::is_regular_file(file, ec)) continue;
        const std::string path = file.lexically_normal().string();
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            out.why = "cannot load the video module " + path + ": " + dlerror();
            return out;
        }
        const auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, kEntryName));
        const Module* module = entry ? entry() : nullptr;
        if (!module || module->version != kVersion) {
            out.why = "the video module " + path + " is not this program's";
            return out;  // left loaded: unloading code that may have run is not worth the risk
        }
        out.module = module;
        return out;
    }
    out.why = "no video module (" + std::string(kModuleFile) + ") beside the program or in its lib folder";
    return out;
}

}  // namespace

const Module* load(std::string& why) {
    // Never destroyed: a loading thread may still be at it while the program ends.
    static std::once_flag once;
    static Loaded* loaded = nullptr;
    std::call_once(once, [] {
        loaded = new Loaded(find());
        if (!loaded->module) log::warn("video", loaded->why);
    });
    if (!loaded->module) why = loaded->why;
    return loaded->module;
}

bool present() {
    std::string why;
    std::error_code ec;
    for (const fs::path& file : candidates(why))
        if (fs::is_regular_file(file, ec)) return true;
    return false;
}

}  // namespace engine::video
