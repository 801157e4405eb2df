#pragma once
// The common part of the sandbox's HTTP servers (cpp-httplib on 127.0.0.1): listening on a port
// chosen at start, serving on a thread of its own, and a log of every request it answered, which
// tests read to see what the client asked for.
#include "tools/sandbox/Service.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace sandbox {

struct HttpRequestRecord {
    std::string method;
    std::string path;                          // without the query
    std::map<std::string, std::string> params; // query and form fields
    int status = 0;
    std::string outcome; // "served", or what a fault did ("dropped", "stalled", "status", "missing")
    std::vector<std::string> fieldOrder; // names of a posted form's fields in the order sent
};

class HttpService : public Service {
public:
    HttpService(std::string name, uint16_t port);
    ~HttpService() override;

    std::string Name() const override { return name; }
    bool Start(std::string* error) override;
    void Stop() override;
    std::string Address() const override;
    // "http://127.0.0.1:PORT" once started.
    std::string BaseUrl() const;
    uint16_t Port() const { return port; }

    // The server goes away for a while: from another thread it stops listening (connections are
    // refused), and after `away` it listens on the same port again. Once at a time.
    void GoneFor(std::chrono::milliseconds away);
    bool Gone() const { return gone.load(); }

    std::vector<HttpRequestRecord> Requests() const;
    // Blocks until count requests were answered or timeout passes.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    void ClearRequests();

protected:
    // Adds the routes; called once by Start.
    virtual void Routes(httplib::Server& server) = 0;
    void Record(HttpRequestRecord record);
    // True once Stop began: long answers (stalls) end early.
    bool Stopping() const { return stopping.load(); }

private:
    std::string name;
    uint16_t requestedPort;
    uint16_t port = 0;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> stopping{false};
    // Start and Stop, also from the thread of GoneFor.
    std::mutex lifeMutex;
    std::thread goneThread;
    std::atomic<bool> gone{false};
    std::atomic<bool> quitting{false};
    bool StartLocked(std::string* error);
    void StopLocked();

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<HttpRequestRecord> requests;
};

} // namespace sandbox
