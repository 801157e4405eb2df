#include "src/config/XmlDownload.h"

#include "engine/net/HttpPump.h"

namespace Devozaz {

namespace {

class HttpXmlDownload : public XmlDownload {
public:
    explicit HttpXmlDownload(const std::string& url) {
        eng::net::HttpOptions options;
        // An archive can be large on a slow line: no whole-transfer limit, the stall limit holds.
        options.timeout = std::chrono::milliseconds{0};
        request = client.Get(url, options);
    }
    void Poll() override {} // the HTTP pump moves it
    bool IsDone() const override { return request->IsDone(); }
    bool Succeeded() const override { return request->Succeeded(); }
    uint64_t BytesReceived() const override { return request->BytesReceived(); }
    uint64_t BytesExpected() const override { return request->BytesExpected(); }
    std::string Error() const override { return request->Error(); }
    std::string TakeBody() override { return request->TakeText(); }

private:
    eng::net::HttpSession client;
    std::shared_ptr<eng::net::HttpRequest> request;
};

} // namespace

std::unique_ptr<XmlDownload> StartHttpXmlDownload(const std::string& url) {
    return std::make_unique<HttpXmlDownload>(url);
}

} // namespace Devozaz
