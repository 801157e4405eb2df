#pragma once
// File digests for the developer version tools: the MD5 of a file or of bytes as 32 lower-case
// hex digits, and a check of a file against an expected digest.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Devozaz {

class MD5 {
public:
    MD5() = delete;

    // The digest of the whole file; none, with the reason in error, when it is missing or
    // cannot be read.
    static std::optional<std::string> getMd5Hash(const std::filesystem::path& path, std::string* error = nullptr);
    static std::string getMd5Hash(std::span<const uint8_t> bytes);
    // True when the file's digest equals hash, ignoring case; false for a file that cannot be read.
    static bool verifyMd5Hash(const std::filesystem::path& input, std::string_view hash);
};

} // namespace Devozaz
