#pragma once
// A loaded bundle: its data assets, decoded once when the bundle is loaded, and the names of the
// templates it provides. Asset and template names are looked up ignoring case. Objects handed
// out are shared, so unloading a bundle never leaves a holder with a dangling object.
#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Asset.h"

namespace eng {
class Texture2D;
namespace ui {
class Atlas;
}
} // namespace eng

namespace eng::res {

class BundleManifest;

// A template a bundle provides: made through eng::Templates by name.
struct Template {
    std::string name;
    Ref<GameObject> Instantiate(const Ref<GameObject>& parent = {}) const;
};

class Bundle {
public:
    // A bundle from the bytes of a bundle file, every asset decoded; null (with the reason in
    // error) when the file or any asset in it is damaged.
    static std::shared_ptr<Bundle> Load(std::span<const uint8_t> file, std::string* error = nullptr);
    static std::shared_ptr<Bundle> LoadFromFile(const std::filesystem::path& file, std::string* error = nullptr);

    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::string>& templateNames() const { return templates_; }
    // Names of the data assets, in file order.
    std::vector<std::string> GetAllAssetNames() const;
    // An asset or a template of that name.
    bool Contains(std::string_view name) const;
    std::optional<AssetKind> KindOf(std::string_view name) const;
    bool HasTemplate(std::string_view name) const;

    // The named object: std::shared_ptr<TextAsset>, std::shared_ptr<Texture2D>,
    // std::shared_ptr<ui::Atlas>, std::shared_ptr<AudioClip>, std::shared_ptr<BundleManifest>,
    // or a Template; empty when the bundle has no such name or is unloaded.
    std::any LoadAsset(std::string_view name) const;
    std::shared_ptr<TextAsset> LoadText(std::string_view name) const;
    std::shared_ptr<Texture2D> LoadTexture(std::string_view name) const;
    std::shared_ptr<ui::Atlas> LoadAtlas(std::string_view name) const;
    std::shared_ptr<AudioClip> LoadClip(std::string_view name) const;
    // The manifest asset (kManifestAssetName, else the first manifest in the bundle).
    std::shared_ptr<BundleManifest> LoadManifest() const;
    std::optional<Template> LoadTemplate(std::string_view name) const;
    // Every text asset (a table bundle is a set of table texts).
    std::vector<std::shared_ptr<TextAsset>> LoadAllTexts() const;

    // Releases the bundle; later loads from it find nothing. With unloadAllLoadedObjects its
    // objects go at once (holders keep theirs alive); without, they stay loaded until
    // UnloadUnusedAssets finds that nobody holds them.
    void Unload(bool unloadAllLoadedObjects);
    bool isLoaded() const { return loaded_; }

    // Frees the objects of bundles unloaded without their objects that nobody holds any more;
    // returns how many were freed.
    static size_t UnloadUnusedAssets();
    // Objects of unloaded bundles still kept for UnloadUnusedAssets.
    static size_t LooseAssetCount();
    // Bundles loaded and not yet unloaded, process-wide.
    static int32_t LoadedCount();

private:
    struct Item {
        AssetKind kind;
        std::string name;
        std::any object;
        std::shared_ptr<void> keep; // the same object, type-erased
    };
    Bundle() = default;
    const Item* Find(std::string_view name) const;

    std::string name_;
    std::vector<std::string> templates_;
    std::vector<Item> items_;
    bool loaded_ = true;
};

} // namespace eng::res
