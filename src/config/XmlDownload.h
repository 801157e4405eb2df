#pragma once
// The download of a packed table archive. The table store polls it once a frame; tests put a
// stand-in in its place (XmlManager::SetDownloadFactory).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Devozaz {

class XmlDownload {
public:
    virtual ~XmlDownload() = default;

    // Called once a frame until IsDone: a stand-in moves its transfer here (the real one is moved
    // by the engine's HTTP pump).
    virtual void Poll() = 0;
    virtual bool IsDone() const = 0;
    virtual bool Succeeded() const = 0;
    virtual uint64_t BytesReceived() const = 0;
    virtual uint64_t BytesExpected() const = 0; // 0 while unknown
    virtual std::string Error() const = 0;
    virtual std::string TakeBody() = 0;
};

using XmlDownloadFactory = std::function<std::unique_ptr<XmlDownload>(const std::string& url)>;

// The real one: an HTTP GET through the engine's client.
std::unique_ptr<XmlDownload> StartHttpXmlDownload(const std::string& url);

} // namespace Devozaz
