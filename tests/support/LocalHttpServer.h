// Test helper: a small HTTP server on 127.0.0.1 (python3, a free port picked by the system) that
// answers every GET with one fixed status and body, optionally after a delay, and notes the
// path of every request it gets. Stopped (and its process reaped) when the object goes.
#pragma once
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The constructor writes the reply and a Python script into the given folder, forks a child to run
// the script, then waits for the port the child reports. From then on the two processes share only
// files in that folder: the script appends request paths to a log, which requests() reads afresh
// on each call. Check ready() before using base(), since a failed start leaves the port at 0 and
// raises no error.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0;
    };

    LocalHttpServer(const std::filesystem::path& dir, const Reply& reply) : dir_(dir) {
        std::filesystem::create_directories(dir_);
        {
            std::ofstream(dir_ / "reply.json") << nlohmann::json{
                {"status", reply.status}, {"body", reply.body}, {"delay", reply.delaySeconds}}.dump();
            std::ofstream(dir_ / "server.py") << kScript;
        }
        // A port file left by an earlier server in this folder would end the wait below at once
        // with a stale port, so it goes before the fork.
        std::filesystem::remove(dir_ / "port");
        std::filesystem::remove(dir_ / "requests.log");
        pid_ = fork();
        if (pid_ == 0) {
            const std::string script = (dir_ / "server.py").string(), spec = (dir_ / "reply.json").string(),
                              port = (dir_ / "port").string(), log = (dir_ / "requests.log").string();
            execlp("python3", "python3", script.c_str(), spec.c_str(), port.c_str(), log.c_str(), nullptr);
            // Reached only if exec fails; _exit skips the exit handlers and stdio buffers
            // inherited from the test process.
            _exit(127);
        }
        // Up to 500 tries 10 ms apart, so about five seconds before giving up.
        for (int i = 0; i < 500 && port_ == 0; ++i) {
            std::ifstream in(dir_ / "port");
            if (!(in >> port_)) port_ = 0;
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~LocalHttpServer() {
        // After a failed fork pid_ is -1, and kill(-1) would signal every process the user may
        // signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would stop and reap the same child twice.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ready() const { return port_ != 0; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Paths are logged before the delay, so a request shows here while its reply is still pending;
    // no log yet gives an empty list.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        std::ifstream in(dir_ / "requests.log");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    // The port is written to a temporary name and renamed, so the waiting constructor can't read a
    // half-written number.
    static constexpr const char* kScript = R"PY(
import http.server, json, os, sys, time
spec = json.load(open(sys.argv[1]))
port_file, log_file = sys.argv[2], sys.argv[3]

class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log_file, "a") as f:
            f.write(self.path + "\n")
        time.sleep(spec["delay"])
        body = spec["body"].encode()
        self.send_response(spec["status"])
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
)PY";

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
