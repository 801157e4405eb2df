#include "tools/sandbox/HttpService.h"

#include <httplib.h>
#include <sys/socket.h>

#include <memory>

namespace sandbox {

HttpService::HttpService(std::string name, uint16_t port) : name(std::move(name)), requestedPort(port) {}

HttpService::~HttpService() { Stop(); }

bool HttpService::Start(std::string* error) {
    std::lock_guard life(lifeMutex);
    quitting = false;
    return StartLocked(error);
}

bool HttpService::StartLocked(std::string* error) {
    if (server) return true;
    stopping = false;
    server = std::make_unique<httplib::Server>();
    // The wait also runs before a new connection's first request, which the client sends a frame
    // after it connects; a loaded machine's frame can take more than a second, and a connection
    // closed before its request comes is an empty reply to the client. An idle kept-alive
    // connection holds a worker this long, so Stop can take as long while a client stays connected.
    server->set_keep_alive_timeout(5);
    // Headers and body go out in separate writes; without this each small reply waits for the
    // client's delayed acknowledgement.
    server->set_tcp_nodelay(true);
    // The library listens with a queue of five connections: more opened at once (an update's
    // parallel fetches on a loaded machine) are dropped and tried again by the kernel a second
    // later, a wait no release server would give. The socket is listened on again with the
    // system's queue once bound.
    auto listening = std::make_shared<int>(-1);
    server->set_socket_options([listening](socket_t sock) {
        httplib::default_socket_options(sock);
        *listening = static_cast<int>(sock);
    });
    Routes(*server);
    int bound = requestedPort == 0 ? server->bind_to_any_port("127.0.0.1")
                                   : (server->bind_to_port("127.0.0.1", requestedPort) ? requestedPort : -1);
    if (bound <= 0) {
        if (error) *error = name + ": cannot listen on 127.0.0.1:" + std::to_string(requestedPort);
        server.reset();
        return false;
    }
    if (*listening >= 0) ::listen(*listening, SOMAXCONN);
    port = static_cast<uint16_t>(bound);
    httplib::Server* s = server.get();
    thread = std::thread([s] { s->listen_after_bind(); });
    // A stop() that comes before the accept loop runs would be lost.
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HttpService::Stop() {
    quitting = true;
    if (goneThread.joinable()) goneThread.join();
    std::lock_guard life(lifeMutex);
    StopLocked();
}

void HttpService::GoneFor(std::chrono::milliseconds away) {
    if (gone.exchange(true)) return;
    if (goneThread.joinable()) goneThread.detach(); // the last absence has ended
    goneThread = std::thread([this, away] {
        {
            std::lock_guard life(lifeMutex);
            requestedPort = port; // back on the same address
            StopLocked();
        }
        const auto until = std::chrono::steady_clock::now() + away;
        while (std::chrono::steady_clock::now() < until && !quitting)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        {
            std::lock_guard life(lifeMutex);
            if (!quitting) StartLocked(nullptr);
        }
        gone = false;
    });
}

void HttpService::StopLocked() {
    if (!server) return;
    stopping = true;
    server->stop();
    if (thread.joinable()) thread.join();
    server.reset();
}

std::string HttpService::Address() const { return "127.0.0.1:" + std::to_string(port); }

std::string HttpService::BaseUrl() const { return "http://" + Address(); }

std::vector<HttpRequestRecord> HttpService::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

bool HttpService::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return requests.size() >= count; });
}

void HttpService::ClearRequests() {
    std::lock_guard lock(mutex);
    requests.clear();
}

void HttpService::Record(HttpRequestRecord record) {
    {
        std::lock_guard lock(mutex);
        requests.push_back(std::move(record));
    }
    changed.notify_all();
}

} // namespace sandbox
