#pragma once
// HttpPump: the engine's one HTTP client, moved on by the frame loop once per frame before the
// frame's updates and routines, so a reply that has come in is seen by every waiter in the same
// frame and no owner of a request polls anything itself.
//
// Code that fetches holds an HttpSession: it starts requests on the pump's client and cancels
// those still unfinished when it goes, as a client of its own would have; the kept connections
// close as soon as nothing else is in flight. Requests started during a frame are moved on
// together at the frame's end (MoveStarted), so they do not wait for the next frame to begin
// their transfers, and a frame that starts several moves every transfer once, not once per start.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace eng::net {

class HttpPump {
public:
    // Moves every transfer on, waiting up to wait for activity first (zero in the frame loop;
    // a test between frames waits for its loopback server).
    static void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds{0});
    // Moves every transfer on when a request started since the last poll; the frame loop calls it
    // at the end of each frame.
    static void MoveStarted();
    // Waits up to wait for a transfer to have something to do, moving none: a loop that waits
    // between frames leaves the moving to the frame's Poll, which would otherwise find nothing new.
    static void WaitForActivity(std::chrono::milliseconds wait);
    // Moves the transfers on as they have something to do until `until`, then returns (sleeping
    // when none are in flight): the wait of a loop paced by the clock between two frames, so that
    // a transfer's owner hears of its end (HttpRequest::OnDone) and starts the next at once,
    // rather than a frame later. What it finishes is seen by every waiter in the next frame.
    static void MoveUntil(std::chrono::steady_clock::time_point until);
    // Unfinished requests of every session.
    static size_t Pending();
    // Ends every unfinished request as failed ("cancelled") and closes the kept connections; the
    // test driver does it with each fresh world, so no connection outlives the test that made it.
    static void Reset();

private:
    friend class HttpSession;
    static HttpClient& Client();
};

class HttpSession {
public:
    HttpSession() = default;
    ~HttpSession(); // unfinished requests end as failed ("cancelled")
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpForm& fields,
                                          const HttpOptions& options = {});
    // Ends an unfinished request as failed with "cancelled".
    void Cancel(const std::shared_ptr<HttpRequest>& request);
    // This session's unfinished requests.
    size_t Pending() const;

private:
    std::shared_ptr<HttpRequest> Started(std::shared_ptr<HttpRequest> request);

    std::vector<std::shared_ptr<HttpRequest>> requests;
};

} // namespace eng::net
