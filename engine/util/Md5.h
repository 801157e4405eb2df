#pragma once
// MD5 digests (through OpenSSL) written as 32 lower-case hex digits. Used to tell changed files
// apart and to check downloads against the digest their list gives; not for anything secret.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace eng {

class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    // Streaming use: feed bytes as they arrive, then take the digest once.
    void Update(std::span<const uint8_t> bytes);
    void Update(std::string_view bytes);
    std::string FinishHex();

    static std::string Of(std::span<const uint8_t> bytes);
    static std::string Of(std::string_view bytes);
    // The digest of a whole file, read in pieces; none (with the reason in error) when the file is
    // missing, not a regular file or unreadable.
    static std::optional<std::string> OfFile(const std::filesystem::path& file, std::string* error = nullptr);
    // True when the file's digest equals expected, ignoring letter case; false for an unreadable file.
    static bool VerifyFile(const std::filesystem::path& file, std::string_view expected);

    static std::string ToHex(std::span<const uint8_t> bytes);

private:
    evp_md_ctx_st* ctx;
    bool finished = false;
};

} // namespace eng
