#pragma once
// The manifest of a platform's bundles: for every bundle file (lower-case name plus the bundle
// extension) the bundles it needs loaded first. Names are compared ignoring case.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Text.h"

namespace eng::res {

class BundleManifest {
public:
    // Records (or replaces) the direct dependencies of a bundle file.
    void Add(std::string_view bundleFile, const std::vector<std::string>& directDependencies);

    bool Has(std::string_view bundleFile) const;
    size_t Count() const { return entries.size(); }
    // Every bundle file listed, sorted.
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundleFile) const;
    // The dependencies of every level, each once, a bundle's own dependencies before it; never
    // the bundle itself. A cycle is cut where it closes; dependencies that are not listed
    // themselves count as having none.
    std::vector<std::string> GetAllDependencies(std::string_view bundleFile) const;

    std::vector<uint8_t> Encode() const;
    // None (with the reason in error) for bytes that are not a whole manifest.
    static std::optional<BundleManifest> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);

    bool operator==(const BundleManifest& other) const = default;

private:
    void Visit(const std::string& file, std::vector<std::string>& out, std::vector<std::string>& path) const;

    // lower-case file name -> lower-case direct dependencies, in their given order
    std::map<std::string, std::vector<std::string>> entries;
};

} // namespace eng::res
