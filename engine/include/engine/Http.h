// Http: asynchronous GET requests whose answers arrive on the main thread.
//   get() queues a request and returns at once; the first poll with a request starts loading
//   libcurl and setting up it and its TLS library on a thread, so that neither the start nor any
//   frame pays for that (on the virtual clock, where no frame is waited for, it loads in the
//   poll; without libcurl a request fails). The first poll after the library is there hands
//   the request to libcurl's multi interface, driven from a frame-loop hook after the Input
//   stage, so the answer's callback is called from that hook on the main thread and never
//   overlaps the game's own code.
//   Certificates are always validated (peer and host name); only http and https are spoken, no
//   redirect is followed, and a body above the request's size cap fails the request.
//   An HTTP status outside 200-299 is a failure with an error text, like a network failure (a
//   3xx reply is not followed, and its body is not the answer).
//   While any request is in flight the automation runner paces frames to real time
//   (automation::beginOutsideInput / endOutsideInput), so answers arrive at realistic moments.
// Main thread only.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct HttpResponse {
    int status = 0;     // the HTTP status; 0 when no answer came
    std::string body;   // the reply body (also kept for error statuses)
    std::string error;  // empty on success; otherwise what went wrong, for the log
    bool ok() const { return error.empty(); }
};

struct HttpRequestDef {
    std::string url;
    long timeoutMs = 30000;          // whole transfer, connection included
    long connectTimeoutMs = 10000;
    std::size_t maxBodyBytes = 1 << 20;
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Starts a GET and returns its id (above 0). `done` is called exactly once, from a later
    // frame, unless the request is cancelled first.
    static int get(const HttpRequestDef& def, Callback done);
    static int get(const std::string& url, Callback done) { return get(HttpRequestDef{url}, std::move(done)); }
    // Drops a request in flight without calling its callback; unknown ids are ignored.
    static void cancel(int id);
    static int pendingCount();

    // Whether a base address given from outside (a command line) may be fetched from: https to
    // any host, plain http only to this machine (127.0.0.1, localhost, [::1]), and never with
    // user info. Strict about its characters, so the host checked is the one connected to.
    static bool isAllowedBase(const std::string& url);

    // Moves the transfers on and delivers finished ones (the frame-loop hook calls it).
    static void poll();
    // Tests: cancels everything and forgets the frame-loop hook (after FrameLoop::reset()).
    static void reset();
};

}  // namespace engine
