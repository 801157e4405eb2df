#pragma once
// HTTP client on libcurl's multi interface. Nothing runs in the background: its owner calls Poll
// on the main thread, which moves every transfer forward and finishes those that are done. The
// game's requests go through the engine's one client, the HTTP pump (HttpPump.h), which the frame
// loop polls. A request is a shared handle the caller keeps and checks (IsDone, Succeeded, Text); a
// status outside 200-299 is a failure. Certificates are always verified; only http and https are
// allowed, also on redirects.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::net {

// Form fields in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10000};
    // Whole-transfer limit; zero for none (large downloads rely on the low-speed limit instead).
    std::chrono::milliseconds timeout{60000};
    // A transfer slower than one byte per second for this long fails.
    std::chrono::seconds lowSpeedTime{30};
    // A reply body larger than this fails rather than filling memory.
    size_t maxBodyBytes = size_t{256} << 20;
};

class HttpRequest {
public:
    enum class Method { Get, PostForm };

    const std::string& Url() const { return url; }
    Method GetMethod() const { return method; }

    bool IsDone() const { return done; }
    // Done, transfer complete and status 2xx.
    bool Succeeded() const { return done && ok; }
    // HTTP status of the reply, 0 when none arrived.
    long Status() const { return status; }
    // Empty on success; the transport's or the status's failure text otherwise.
    const std::string& Error() const { return error; }
    // The reply body (kept also on a non-2xx status).
    const std::string& Text() const { return body; }
    std::string TakeText() { return std::move(body); }

    // Download progress in [0, 1]: 0 until the size is known, 1 once done successfully.
    float Progress() const;
    uint64_t BytesReceived() const { return received; }
    // The announced size, 0 when unknown.
    uint64_t BytesExpected() const { return expected; }

    // Called once, inside the poll that finishes the request (not for one that ended as it
    // started, nor for a cancelled one): its owner can take the reply and start the next
    // requests there, which that poll moves on too, instead of waiting for a frame to see it.
    void OnDone(std::function<void()> callback) { onDone = std::move(callback); }

private:
    friend class HttpClient;

    std::string url;
    Method method = Method::Get;
    bool done = false;
    bool ok = false;
    long status = 0;
    std::string error;
    std::string body;
    uint64_t received = 0;
    uint64_t expected = 0;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    std::function<void()> onDone;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient(); // unfinished requests end as failed ("cancelled")
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    // application/x-www-form-urlencoded POST of fields in their given order.
    std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpForm& fields,
                                          const HttpOptions& options = {});
    // Ends an unfinished request as failed with "cancelled".
    void Cancel(const std::shared_ptr<HttpRequest>& request);

    // Moves every transfer forward; waits up to wait for activity first (zero in the frame loop).
    // The requests it finishes are told (OnDone); the ones they start are moved on before it
    // returns, and until roundsUntil it goes on taking in what ends meanwhile (a frame's poll
    // takes in once; the wait between frames goes on until the next frame is due).
    void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds{0},
              std::chrono::steady_clock::time_point roundsUntil = {});
    // Waits up to wait for activity (or for a transfer that is due to move) without moving any:
    // the next Poll does that.
    void WaitForActivity(std::chrono::milliseconds wait);
    size_t Pending() const { return active.size(); }

    // The url-encoded body of a form: key=value pairs joined by '&', in order.
    static std::string EncodeForm(const HttpForm& fields);

private:
    struct Active;
    std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request, const std::string* postBody,
                                       const HttpOptions& options);
    void Finish(Active& entry, int curlCode);
    static size_t OnBody(char* data, size_t size, size_t count, void* user);
    static int OnProgress(void* user, int64_t total, int64_t now, int64_t, int64_t);

    // An easy handle of a finished transfer, reset for the next request (CURL*).
    void* TakeHandle();
    void ReturnHandle(void* easy);

    // Takes the finished transfers out of the multi; true when there were any.
    bool TakeFinished(std::vector<std::shared_ptr<HttpRequest>>& done);

    void* multi = nullptr; // CURLM*
    std::vector<std::unique_ptr<Active>> active;
    uint64_t started = 0; // transfers ever started
    std::vector<void*> idle; // CURL*, reset
};

// True for an http or https address with a host ("https://host[:port][/path...]"): the only
// addresses taken from a server's reply. No blanks or control characters anywhere.
bool IsWebAddress(std::string_view url);

} // namespace eng::net
