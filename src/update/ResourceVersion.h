#pragma once
// Resource versions "a.b.c" and what it takes to bring a device from one to another.
//
// The resource server names its folders by the cache version number a * 1000000 + b * 100000 + c,
// which is unique only while b stays below 10 and c below 100000. Versions are therefore compared
// by their three numbers, never by that number, and a version is published only when its number
// is unique. Patch lists chain only within one a.b: a patch update walks the third number, so when
// the first or second number differs, the device needs the server version's full list.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

struct ResourceVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;

    // Exactly three dot-separated decimal numbers, each 0..2147483647; none otherwise.
    static std::optional<ResourceVersion> Parse(std::string_view text);

    std::string ToString() const;
    // The server's folder number: a * 1000000 + b * 100000 + c (32-bit, wrapping).
    int32_t CacheVersion() const;
    // True when no other publishable version has the same folder number.
    bool HasUniqueFolder() const;
    bool SameLine(const ResourceVersion& other) const { return major == other.major && minor == other.minor; }

    auto operator<=>(const ResourceVersion&) const = default;
};

enum class UpdateKind {
    None,  // the device holds the server's version
    Patch, // fetch the patch lists of listVersions, in order
    Full,  // fetch the full list of the server's version (fullListVersion)
};

struct UpdatePlan {
    UpdateKind kind = UpdateKind::None;
    std::vector<int32_t> listVersions; // Patch: folder numbers of the patch lists, oldest first
    int32_t fullListVersion = 0;       // Full: folder number of the server version's full list
};

// What a device at `device` needs to reach `server`. Within one a.b, the patch lists from the
// device's third number + 1 up to the server's; none when the device is not behind. Across a
// different first or second number (either direction), the server's full list.
UpdatePlan PlanResourceUpdate(const ResourceVersion& device, const ResourceVersion& server);

} // namespace Devozaz
