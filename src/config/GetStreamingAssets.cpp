/*
 * Resolves a path inside the package folder and reads that file whole into memory.
 */
#include "src/config/GetStreamingAssets.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/Paths.h"

namespace Devozaz {

std::optional<std::vector<uint8_t>> GetStreamingAssets::GetAsset(std::string_view path) {
    auto full = eng::Paths::SafeJoin(eng::Paths::PackageDir(), path);
    if (!full) return std::nullopt;
    std::error_code ec;
    // With the error_code a failed lookup gives false instead of throwing.
    if (!std::filesystem::is_regular_file(*full, ec)) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from declaring a function; an empty file gives an empty
    // vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace Devozaz
