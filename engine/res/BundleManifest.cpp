/*
 * Keeps a map from each bundle file to the bundles it needs, answers load-order queries on it and
 * converts it to and from bytes. Names are lower-cased on the way in and again in each query, so
 * the map's keys can be compared exactly. Decode feeds its records through Add, which gives stored
 * data the same clean-up as data added in code.
 */
#include "engine/res/BundleManifest.h"

#include <algorithm>

#include "engine/res/ByteStream.h"

namespace eng::res {

namespace {
constexpr uint32_t kManifestMagic = 0x4D425A44; // "DZBM"
constexpr uint16_t kManifestFormat = 1;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
} // namespace

// Drops self-references and repeats, keeping the first occurrence's place. Adding "A.bundle" with
// "B.bundle", "a.bundle" and "b.bundle" stores a.bundle with b.bundle alone.
void BundleManifest::Add(std::string_view bundleFile, const std::vector<std::string>& directDependencies) {
    std::vector<std::string> deps;
    std::string self = ToLower(bundleFile);
    for (const std::string& d : directDependencies) {
        std::string lower = ToLower(d);
        if (lower != self && !Contains(deps, lower))
            deps.push_back(std::move(lower));
    }
    entries[self] = std::move(deps);
}

bool BundleManifest::Has(std::string_view bundleFile) const { return entries.contains(ToLower(bundleFile)); }

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& [name, deps] : entries)
        out.push_back(name);
    return out;
}

// An unlisted bundle gives the same empty list as one without dependencies; Has tells them apart.
std::vector<std::string> BundleManifest::GetDirectDependencies(std::string_view bundleFile) const {
    auto it = entries.find(ToLower(bundleFile));
    return it == entries.end() ? std::vector<std::string>{} : it->second;
}

// Walks depth first and places a dependency only after its own dependencies. If a needs b and c,
// and b needs c, out becomes c, b. The file must already be lower-case, and path holds the chain
// from the starting bundle down to the current one.
void BundleManifest::Visit(const std::string& file, std::vector<std::string>& out,
                           std::vector<std::string>& path) const {
    auto it = entries.find(file);
    // An unlisted dependency ends the descent here, but the calling level still places it in out.
    if (it == entries.end())
        return;
    path.push_back(file);
    for (const std::string& dep : it->second) {
        if (Contains(path, dep) || Contains(out, dep))
            continue; // a cycle closing, or already placed
        Visit(dep, out, path);
        out.push_back(dep);
    }
    path.pop_back();
}

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view bundleFile) const {
    std::vector<std::string> out;
    std::vector<std::string> path;
    Visit(ToLower(bundleFile), out, path);
    std::string self = ToLower(bundleFile);
    std::erase(out, self);
    return out;
}

// The map iterates in key order, so equal manifests give equal bytes whatever order their bundles
// were added in.
std::vector<uint8_t> BundleManifest::Encode() const {
    ByteWriter w;
    w.U32(kManifestMagic);
    w.U16(kManifestFormat);
    w.U32(static_cast<uint32_t>(entries.size()));
    for (const auto& [name, deps] : entries) {
        w.String(name);
        w.U32(static_cast<uint32_t>(deps.size()));
        for (const std::string& d : deps)
            w.String(d);
    }
    return w.Take();
}

std::optional<BundleManifest> BundleManifest::Decode(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<BundleManifest> {
        if (error)
            *error = std::string("bundle manifest: ") + why;
        return std::nullopt;
    };
    ByteReader r(bytes);
    if (r.U32() != kManifestMagic || !r.ok())
        return fail("not a manifest");
    // A read past the end yields 0, which is not a known format, so input cut off here fails as
    // well.
    if (r.U16() != kManifestFormat)
        return fail("unknown format");
    BundleManifest manifest;
    uint32_t count = r.Count(8); // a name's length and a dependency count at least
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        std::string name = r.String(4096);
        uint32_t depCount = r.Count(4);
        std::vector<std::string> deps;
        for (uint32_t j = 0; j < depCount && r.ok(); ++j)
            deps.push_back(r.String(4096));
        if (r.ok() && name.empty())
            return fail("empty bundle name");
        // Only whole records are added. If two names differ only in case, the later record
        // replaces the earlier one.
        if (r.ok())
            manifest.Add(name, deps);
    }
    if (!r.ok())
        return fail("truncated or damaged");
    if (!r.AtEnd())
        return fail("trailing bytes");
    return manifest;
}

} // namespace eng::res
