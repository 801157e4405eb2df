#pragma once
// Starts a cpp-httplib server on a loopback port in its own thread and waits until its accept
// loop runs: a stop() that arrives before that is lost and the server would never end.
#include <httplib.h>

#include <chrono>
#include <thread>

namespace testsupport {

// Binds to 127.0.0.1 on a free port, starts listening in `thread`, and returns the port once the
// server runs (0 when it could not bind or did not start within the bound of a loopback wait).
inline int StartLoopbackHttp(httplib::Server& server, std::thread& thread) {
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 0;
    thread = std::thread([&server] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) return 0;
        std::this_thread::yield();
    }
    return port;
}

} // namespace testsupport
