/*
 * Computes MD5 digests as lowercase hex over OpenSSL's EVP interface. An Md5 object takes bytes
 * through Update any number of times and gives its result once through FinishHex; the Of functions
 * and OfFile wrap that sequence for whole buffers and files. Failing to set up the digest throws,
 * while a file that can't be read gives nullopt and an optional message.
 */
#include "engine/util/Md5.h"

#include "engine/util/Text.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// Asking for the digest by its legacy handle makes the library look the algorithm up again at every
// start, which costs more than hashing a short address; the fetched one is kept for the process.
const EVP_MD* Md5Digest() {
    static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return fetched ? fetched : EVP_md5();
}

} // namespace

Md5::Md5() : ctx(EVP_MD_CTX_new()) {
    if (!ctx || EVP_DigestInit_ex(ctx, Md5Digest(), nullptr) != 1) {
        // The destructor does not run when a constructor throws, so the context is released here;
        // freeing a null one is allowed.
        EVP_MD_CTX_free(ctx);
        throw std::runtime_error("MD5 is not available from the crypto library");
    }
}

Md5::~Md5() { EVP_MD_CTX_free(ctx); }

void Md5::Update(std::span<const uint8_t> bytes) {
    // Bytes arriving after FinishHex are ignored, as the context is already finalized.
    if (!finished && !bytes.empty())
        EVP_DigestUpdate(ctx, bytes.data(), bytes.size());
}

void Md5::Update(std::string_view bytes) {
    Update(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string Md5::FinishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (finished)
        throw std::logic_error("Md5::FinishHex called twice");
    // The context can be finalized only once, so a second call throws instead of returning a
    // meaningless digest.
    finished = true;
    EVP_DigestFinal_ex(ctx, digest, &length);
    return ToHex(std::span<const uint8_t>(digest, length));
}

std::string Md5::Of(std::span<const uint8_t> bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.FinishHex();
}

std::string Md5::Of(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.FinishHex();
}

namespace {

std::optional<std::string> Fail(std::string* error, const std::filesystem::path& file, std::string_view why) {
    if (error)
        *error = "cannot read " + file.string() + ": " + std::string(why);
    return std::nullopt;
}

} // namespace

std::optional<std::string> Md5::OfFile(const std::filesystem::path& file, std::string* error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, file, std::strerror(errno));
    struct stat info {};
    // Checks the open descriptor rather than the path, so the file examined is the one read. A
    // directory can be opened read-only and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(error, file, "not a regular file");
    }
    Md5 md5;
    uint8_t buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing was lost, so it is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            int code = errno;
            ::close(fd);
            return Fail(error, file, std::strerror(code));
        }
        if (n == 0)
            break;
        // A read may return less than the buffer holds, so only the n bytes received are hashed.
        md5.Update(std::span<const uint8_t>(buffer, static_cast<size_t>(n)));
    }
    ::close(fd);
    return md5.FinishHex();
}

bool Md5::VerifyFile(const std::filesystem::path& file, std::string_view expected) {
    auto digest = OfFile(file);
    // An unreadable file counts as a mismatch, and the expected hex may be in either case.
    return digest && EqualsIgnoreCase(*digest, expected);
}

std::string Md5::ToHex(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first, so 0x3A becomes "3a" and small values keep their leading zero.
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

} // namespace eng
