/*
 * Runs HTTP transfers on one libcurl multi handle and reports each result through a shared request
 * object. Starting a request only configures an easy handle and adds it to the multi; bytes move
 * when the owner polls. Polling drives libcurl, which calls back into the request to store body
 * and size, then records the outcome of ended transfers, drops them from the active list and runs
 * their callbacks. The active list, the idle handles and the start counter have no lock, so calls
 * on one client must not overlap between threads.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <curl/curl.h>
#include <csignal>
#include <mutex>

namespace eng::net {

// Holds what libcurl points into during a transfer: it does not copy the post body or the error
// buffer, and its callbacks use the request's raw pointer. Entries are therefore allocated singly,
// so their addresses hold when the active list grows.
struct HttpClient::Active {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string postBody;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // A TLS write to a peer that closed raises SIGPIPE, which would end the process. Ignored
        // once here (unless the program already handles it), so that transfers need not have
        // libcurl set and restore the handler around every handle at every poll.
        struct sigaction current {};
        // The flag is tested as well because a handler installed with SA_SIGINFO is stored in
        // sa_sigaction, which may share storage with sa_handler.
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO))
            ::signal(SIGPIPE, SIG_IGN);
    });
}

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

long Millis(std::chrono::milliseconds ms) { return static_cast<long>(ms.count()); }

// Finished handles kept for reuse: a batch of small requests need not make and free one each.
constexpr size_t kIdleHandles = 16;

} // namespace

// With 300 of 1200 expected bytes the result is 0.25. A failed request keeps the fraction it
// reached, since only success forces 1.
float HttpRequest::Progress() const {
    if (done && ok)
        return 1.0f;
    if (expected == 0)
        return 0.0f;
    double part = static_cast<double>(received) / static_cast<double>(expected);
    return std::min(1.0f, static_cast<float>(part));
}

HttpClient::HttpClient() {
    GlobalInit();
    multi = curl_multi_init();
}

// Easy handles leave the multi and are freed before the multi itself is cleaned up, the order
// libcurl requires. Callers may still hold the requests, so each is marked done; its OnDone
// callback is not run.
HttpClient::~HttpClient() {
    for (auto& entry : active) {
        curl_multi_remove_handle(Multi(multi), entry->easy);
        curl_easy_cleanup(entry->easy);
        HttpRequest& r = *entry->request;
        r.done = true;
        r.ok = false;
        r.error = "cancelled";
    }
    active.clear();
    for (void* easy : idle)
        curl_easy_cleanup(static_cast<CURL*>(easy));
    idle.clear();
    if (multi)
        curl_multi_cleanup(Multi(multi));
}

// The limit is checked before appending, so the body never exceeds it. With a limit of 1000 and
// 900 bytes stored, a chunk of 200 is refused and the 900 stay; a chunk of 100 still fits. The
// tooLarge flag lets Finish name the cause instead of libcurl's generic write error.
size_t HttpClient::OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    size_t n = size * count;
    if (request->body.size() + n > request->maxBodyBytes) {
        request->tooLarge = true;
        return 0; // less than n aborts the transfer
    }
    request->body.append(data, n);
    request->received += n;
    return n;
}

int HttpClient::OnProgress(void* user, int64_t total, int64_t, int64_t, int64_t) {
    auto* request = static_cast<HttpRequest*>(user);
    // libcurl reports 0 while the size is unknown; skipping it keeps Progress at 0 rather than
    // recording a false size.
    if (total > 0)
        request->expected = static_cast<uint64_t>(total);
    return 0;
}

// Fields a="1 2" and b="" give "a=1%202&b=": an empty value keeps its equals sign. The escaped
// strings belong to libcurl's allocator, hence curl_free.
std::string HttpClient::EncodeForm(const HttpForm& fields) {
    GlobalInit();
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty())
            out += '&';
        char* k = curl_easy_escape(nullptr, key.data(), static_cast<int>(key.size()));
        char* v = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        if (k)
            out += k;
        out += '=';
        if (v)
            out += v;
        curl_free(k);
        curl_free(v);
    }
    return out;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->method = HttpRequest::Method::Get;
    return Start(std::move(request), nullptr, options);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, const HttpForm& fields,
                                                  const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->method = HttpRequest::Method::PostForm;
    std::string body = EncodeForm(fields);
    return Start(std::move(request), &body, options);
}

// Never returns null: a failed start yields a request that is already done, with an error, and is
// not put on the active list. On success nothing is sent until the multi is next performed.
std::shared_ptr<HttpRequest> HttpClient::Start(std::shared_ptr<HttpRequest> request, const std::string* postBody,
                                               const HttpOptions& options) {
    request->maxBodyBytes = options.maxBodyBytes;
    CURL* easy = multi ? static_cast<CURL*>(TakeHandle()) : nullptr;
    if (!easy) {
        request->done = true;
        request->error = "cannot start an HTTP transfer";
        return request;
    }
    auto entry = std::make_unique<Active>();
    entry->request = request;
    entry->easy = easy;
    HttpRequest* r = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, r->url.c_str());
    // No signals: the threaded resolver needs no alarms, and SIGPIPE is ignored (GlobalInit).
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, entry->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r);
    // libcurl's progress meter is off by default, and OnProgress would not be called without this.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpClient::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, r);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.timeout));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
    if (postBody) {
        // Copied because the caller's string is a local of PostForm, gone before the transfer
        // runs.
        entry->postBody = *postBody;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, entry->postBody.c_str());
        // The explicit size stops libcurl from measuring the body with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(entry->postBody.size()));
    }
    if (curl_multi_add_handle(Multi(multi), easy) != CURLM_OK) {
        ReturnHandle(easy);
        request->done = true;
        request->error = "cannot start an HTTP transfer";
        return request;
    }
    active.push_back(std::move(entry));
    // Poll compares this counter before and after the callbacks to learn whether they started
    // anything.
    ++started;
    return request;
}

// Success needs both a clean transfer and a 2xx status. The handle must leave the multi before it
// goes back to the pool, where it is reset or freed.
void HttpClient::Finish(Active& entry, int curlCode) {
    HttpRequest& r = *entry.request;
    long status = 0;
    curl_easy_getinfo(entry.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    r.done = true;
    if (curlCode != CURLE_OK) {
        r.ok = false;
        // The size limit is tested first, as libcurl also fills the error text when the write
        // callback aborts.
        if (r.tooLarge)
            r.error = "reply larger than " + std::to_string(r.maxBodyBytes) + " bytes";
        else if (entry.errorText[0])
            r.error = entry.errorText;
        else
            r.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (status < 200 || status > 299) {
        r.ok = false;
        r.error = "HTTP status " + std::to_string(status);
    } else {
        r.ok = true;
        r.error.clear();
    }
    curl_multi_remove_handle(Multi(multi), entry.easy);
    ReturnHandle(entry.easy);
    entry.easy = nullptr;
}

void* HttpClient::TakeHandle() {
    if (idle.empty())
        return curl_easy_init();
    void* easy = idle.back();
    idle.pop_back();
    return easy;
}

void HttpClient::ReturnHandle(void* easy) {
    if (!easy)
        return;
    if (idle.size() >= kIdleHandles) {
        curl_easy_cleanup(static_cast<CURL*>(easy));
        return;
    }
    // Every option goes back to its default, so nothing of this request reaches the next.
    curl_easy_reset(static_cast<CURL*>(easy));
    idle.push_back(easy);
}

// A null, finished or unknown request matches no entry and is left untouched. The handle is freed
// here instead of pooled, and OnDone is not run.
void HttpClient::Cancel(const std::shared_ptr<HttpRequest>& request) {
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& e) { return e->request == request; });
    if (it == active.end())
        return;
    curl_multi_remove_handle(Multi(multi), (*it)->easy);
    curl_easy_cleanup((*it)->easy);
    request->done = true;
    request->ok = false;
    request->error = "cancelled";
    active.erase(it);
}

void HttpClient::WaitForActivity(std::chrono::milliseconds wait) {
    if (multi && !active.empty() && wait.count() > 0)
        curl_multi_poll(Multi(multi), nullptr, 0, static_cast<int>(wait.count()), nullptr);
}

// Needs a valid multi, which Poll checks. Callbacks are left to the caller, so they can start or
// cancel requests without disturbing this walk over the active list.
bool HttpClient::TakeFinished(std::vector<std::shared_ptr<HttpRequest>>& done) {
    int running = 0;
    curl_multi_perform(Multi(multi), &running);
    int left = 0;
    bool any = false;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi), &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& e) { return e->easy == msg->easy_handle; });
        if (it == active.end())
            continue;
        // The result is passed by value, since removing the handle from the multi inside Finish
        // invalidates msg.
        Finish(**it, msg->data.result);
        done.push_back((*it)->request);
        active.erase(it);
        any = true;
    }
    return any;
}

// The first round runs whatever roundsUntil says. With the default, if request A finishes and its
// callback starts B, the counter goes from 4 to 5, round two stops at the time check, and the
// final perform sends B.
void HttpClient::Poll(std::chrono::milliseconds wait, std::chrono::steady_clock::time_point roundsUntil) {
    if (!multi || active.empty())
        return;
    if (wait.count() > 0)
        curl_multi_poll(Multi(multi), nullptr, 0, static_cast<int>(wait.count()), nullptr);
    // Rounds while the finished requests' owners start more: each round sends what the last one
    // started and takes in what has finished meanwhile. Bounded, for owners that always start another.
    std::vector<std::shared_ptr<HttpRequest>> done;
    bool unsent = false;
    for (int round = 0; round < 64 && !active.empty(); ++round) {
        if (round > 0 && std::chrono::steady_clock::now() >= roundsUntil)
            break;
        done.clear();
        unsent = false;
        if (!TakeFinished(done))
            break;
        const uint64_t before = started;
        // The done list keeps each request alive while its callback runs. Moving the callback out
        // makes it run once and frees what it captured right afterwards.
        for (const auto& r : done)
            if (auto callback = std::move(r->onDone))
                callback();
        unsent = started != before;
        if (!unsent)
            break;
    }
    // What the owners started goes out in this poll, not the next.
    if (unsent) {
        int running = 0;
        curl_multi_perform(Multi(multi), &running);
    }
}

bool IsWebAddress(std::string_view url) {
    // The cast matters where char is signed: UTF-8 bytes would be negative and count as control
    // characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    size_t rest = 0;
    if (url.starts_with("http://"))
        rest = 7;
    else if (url.starts_with("https://"))
        rest = 8;
    else
        return false;
    std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    if (authority.find('@') != std::string_view::npos) return false; // no credentials in an address
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons, so it is handled before the split at the first one.
    // "[::1]:80" passes; "[]" and "[::1]x" do not.
    if (host.starts_with('[')) {
        size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        std::string_view after = host.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return false;
        return true;
    }
    // Cuts off a port: "a:80" leaves "a", while ":80" leaves nothing and is refused.
    host = host.substr(0, host.find(':'));
    return !host.empty();
}

} // namespace eng::net
