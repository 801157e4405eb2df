#pragma once
// Reader of the files packaged with the application: the engine's packaged-files folder.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Devozaz {

class GetStreamingAssets {
public:
    // The bytes of a file inside the package, by its path relative to the package's file area;
    // none when the file is missing or unreadable, or the path would leave the file area.
    static std::optional<std::vector<uint8_t>> GetAsset(std::string_view path);
};

} // namespace Devozaz
