#include "engine/net/HttpPump.h"

#include <algorithm>
#include <thread>

namespace eng::net {

namespace {

std::unique_ptr<HttpClient>& Slot() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

// Set when a session went: its kept connections close once nothing is in flight, as they would
// have with a client of its own.
bool closeWhenIdle = false;

// A request started since the pump last moved its transfers.
bool startedUnmoved = false;

void CloseIfIdle() {
    if (closeWhenIdle && (!Slot() || Slot()->Pending() == 0)) {
        Slot().reset();
        closeWhenIdle = false;
    }
}

} // namespace

HttpClient& HttpPump::Client() {
    if (!Slot())
        Slot() = std::make_unique<HttpClient>();
    return *Slot();
}

void HttpPump::Poll(std::chrono::milliseconds wait) {
    startedUnmoved = false;
    if (Slot() && Slot()->Pending() > 0)
        Slot()->Poll(wait);
    CloseIfIdle();
}

void HttpPump::WaitForActivity(std::chrono::milliseconds wait) {
    if (Slot() && Slot()->Pending() > 0)
        Slot()->WaitForActivity(wait);
}

void HttpPump::MoveUntil(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    for (;;) {
        const auto left = until - steady_clock::now();
        if (left <= steady_clock::duration::zero())
            return;
        // The poll waits whole milliseconds: the rest of one is slept.
        if (!Slot() || Slot()->Pending() == 0 || left < milliseconds(1)) {
            std::this_thread::sleep_until(until);
            return;
        }
        startedUnmoved = false;
        Slot()->Poll(floor<milliseconds>(left), until);
        CloseIfIdle();
    }
}

void HttpPump::MoveStarted() {
    if (startedUnmoved)
        Poll();
}

size_t HttpPump::Pending() { return Slot() ? Slot()->Pending() : 0; }

void HttpPump::Reset() {
    Slot().reset();
    startedUnmoved = false;
    closeWhenIdle = false;
}

HttpSession::~HttpSession() {
    if (!Slot())
        return;
    for (const auto& r : requests)
        if (!r->IsDone())
            Slot()->Cancel(r);
    closeWhenIdle = true;
    CloseIfIdle();
}

std::shared_ptr<HttpRequest> HttpSession::Get(const std::string& url, const HttpOptions& options) {
    return Started(HttpPump::Client().Get(url, options));
}

std::shared_ptr<HttpRequest> HttpSession::PostForm(const std::string& url, const HttpForm& fields,
                                                   const HttpOptions& options) {
    return Started(HttpPump::Client().PostForm(url, fields, options));
}

void HttpSession::Cancel(const std::shared_ptr<HttpRequest>& request) {
    if (Slot())
        Slot()->Cancel(request);
}

size_t HttpSession::Pending() const {
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return !r->IsDone(); }));
}

std::shared_ptr<HttpRequest> HttpSession::Started(std::shared_ptr<HttpRequest> request) {
    std::erase_if(requests, [](const auto& r) { return r->IsDone(); });
    requests.push_back(request);
    // Moved on at the frame's end with the others started in the frame: a poll here would move
    // every transfer in flight at each start.
    startedUnmoved = true;
    return request;
}

} // namespace eng::net
