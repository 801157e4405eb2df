/*
 * Forwards each digest call to eng::Md5, so the hashing, the error reason and the comparison come
 * from there; no state is kept here.
 */
#include "src/devtools/MD5.h"

#include "engine/util/Md5.h"

namespace Devozaz {

std::optional<std::string> MD5::getMd5Hash(const std::filesystem::path& path, std::string* error) {
    return eng::Md5::OfFile(path, error);
}

std::string MD5::getMd5Hash(std::span<const uint8_t> bytes) { return eng::Md5::Of(bytes); }

bool MD5::verifyMd5Hash(const std::filesystem::path& input, std::string_view hash) {
    return eng::Md5::VerifyFile(input, hash);
}

} // namespace Devozaz
