// A shared library the program opens when it first needs it (dlopen) rather than at start, so a
// run that never uses it never maps it. open() gives the handle or says why not; find() looks up
// one function and keeps the first missing name as the reason the library is unusable.
// Background<Loaded> runs a loading function once on a thread of its own and hands out its
// result.
#pragma once
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <future>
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

// One loading on a thread beside the start. Never destroyed: the thread may still be at it while
// the program ends, and a program that ends meanwhile waits for it (a library's set-up cut short
// by the clean-ups of exit, its TLS library's or libc's, crashes the process on its way out).
// Instances are static objects of one translation unit each, used from the main thread.
template <typename Loaded>
class Background {
public:
    explicit Background(Loaded (*load)()) : load_(load) {}
    void start() {
        if (future_) return;
        future_ = new std::shared_future<Loaded>(std::async(std::launch::async, load_).share());
        static Background* self = this;  // one instance per Loaded type
        std::atexit([] { self->future_->wait(); });
    }
    bool ready() const { return future_ && future_->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // Starts the loading if it has not started, and waits for it.
    const Loaded& get() {
        start();
        return future_->get();
    }

private:
    Loaded (*load_)();
    std::shared_future<Loaded>* future_ = nullptr;
};

}  // namespace engine::late_library
