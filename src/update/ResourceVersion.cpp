/*
 * Reads "a.b.c" texts into three numbers, turns them into the server's folder number and works out
 * which lists a device has to fetch. PlanResourceUpdate compares the parsed numbers first and
 * calls CacheVersion only to name the folders in its result.
 */
#include "src/update/ResourceVersion.h"

#include <charconv>

namespace Devozaz {

std::optional<ResourceVersion> ResourceVersion::Parse(std::string_view text) {
    int32_t parts[3] = {0, 0, 0};
    std::string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        size_t dot = rest.find('.');
        std::string_view piece = rest.substr(0, dot);
        if ((dot == std::string_view::npos) != (i == 2) || piece.empty())
            return std::nullopt;
        // from_chars would accept a leading minus for a signed type, so "-1" has to be refused
        // here.
        for (char c : piece)
            if (c < '0' || c > '9')
                return std::nullopt;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parts[i]);
        if (ec != std::errc() || end != piece.data() + piece.size())
            return std::nullopt;
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    return ResourceVersion{parts[0], parts[1], parts[2]};
}

std::string ResourceVersion::ToString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

int32_t ResourceVersion::CacheVersion() const {
    // Unsigned arithmetic makes an oversized version wrap instead of overflowing a signed int,
    // which would be undefined.
    uint32_t v = static_cast<uint32_t>(major) * 1000000u + static_cast<uint32_t>(minor) * 100000u +
                 static_cast<uint32_t>(patch);
    return static_cast<int32_t>(v);
}

bool ResourceVersion::HasUniqueFolder() const {
    // 2147 * 1000000 + 9 * 100000 + 99999 would pass the 32-bit limit.
    return major >= 0 && major <= 2146 && minor >= 0 && minor <= 9 && patch >= 0 && patch <= 99999;
}

UpdatePlan PlanResourceUpdate(const ResourceVersion& device, const ResourceVersion& server) {
    UpdatePlan plan;
    if (!device.SameLine(server)) {
        plan.kind = UpdateKind::Full;
        plan.fullListVersion = server.CacheVersion();
        return plan;
    }
    if (device.patch >= server.patch)
        return plan;
    // More patches than a folder number can tell apart: the full list is the only sound road.
    if (!server.HasUniqueFolder()) {
        plan.kind = UpdateKind::Full;
        plan.fullListVersion = server.CacheVersion();
        return plan;
    }
    plan.kind = UpdateKind::Patch;
    // Device 1.2.3 and server 1.2.5 give 1200004, then 1200005.
    for (int32_t p = device.patch + 1; p <= server.patch; ++p)
        plan.listVersions.push_back(ResourceVersion{server.major, server.minor, p}.CacheVersion());
    return plan;
}

} // namespace Devozaz
