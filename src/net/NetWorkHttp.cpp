// The connection's HTTP form posts to the login and version servers. Replies come back as one
// client event, -10004, for every listener: callers keep one request outstanding at a time.
#include <string>

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/net/NetWorkManager.h"

namespace Devozaz {
namespace {

// Passwords and tokens never reach a log line in the clear.
bool IsSecretField(const std::string& key) { return key == "pwd" || key == "accessToken"; }

std::string Masked(const std::string& value) { return std::string(value.size(), '*'); }

} // namespace

void NetWorkManager::SendHttp(const std::string& url, const std::map<std::string, std::string>& parameters) {
    eng::net::HttpForm form(parameters.begin(), parameters.end());
    SendHttp(url, form);
}

void NetWorkManager::SendHttp(const std::string& url, const eng::net::HttpForm& parameters) {
    if (!http)
        http = std::make_unique<eng::net::HttpSession>();
    std::shared_ptr<eng::net::HttpRequest> request = http->PostForm(url, parameters);
    if (Debuger::EnableLog) {
        std::string lines;
        for (const auto& [key, value] : parameters)
            lines += key + "=" + (IsSecretField(key) ? Masked(value) : value) + "\r\n";
        Debuger::Log("Send Http Request : " + url + " paramers " + lines + " ");
    }
    httpPending.push_back({std::move(request), url});
}

void NetWorkManager::PollHttp() {
    if (!http || httpPending.empty())
        return;
    // Listeners may post again from inside their handler: take the finished ones out first.
    std::vector<HttpPending> finished;
    for (auto it = httpPending.begin(); it != httpPending.end();) {
        if (it->request->IsDone()) {
            finished.push_back(std::move(*it));
            it = httpPending.erase(it);
        } else {
            ++it;
        }
    }
    for (HttpPending& done : finished) {
        if (!done.request->Succeeded()) {
            eng::Log::Error(done.request->Error() + " url: " + done.url);
            DoEvent(EVENT_HTTPRECEIVE);
            continue;
        }
        std::string text = done.request->TakeText();
        Debuger::Log("Receive Http :url " + done.url + " content " + text + " ");
        DoEvent(EVENT_HTTPRECEIVE, {std::any(text)});
    }
}

} // namespace Devozaz
