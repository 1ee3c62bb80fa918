// A shared library the program opens when it first needs it (dlopen) rather than at start, so a
// run that never uses it never maps it. open() gives the handle or says why not; find() looks up
// one function and keeps the first missing name as the reason the library is unusable.
#pragma once
#include <dlfcn.h>

#include <string>

namespace engine::late_library {

inline void* open(const char* soname, std::string& why) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) why = std::string("cannot load ") + soname + ": " + dlerror();
    return handle;
}

template <typename Fn>
bool find(void* handle, const char* soname, const char* name, Fn& out, std::string& why) {
    out = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!out && why.empty()) why = std::string(soname) + " has no " + name;
    return out != nullptr;
}

}  // namespace engine::late_library
