/*
 * Turns the bytes of a bundle file into decoded, shared objects and answers lookups by name from
 * them. Load has BundleFile split the bytes into entries, lets each entry's kind pick a decoder,
 * and gives up the whole bundle on one bad entry. An item holds its object twice: as a typed
 * std::any for the lookups, and as a type-erased pointer that Unload can move to one process-wide
 * list. UnloadUnusedAssets later drops from that list what nobody else holds.
 */
#include "engine/res/Bundle.h"

#include <atomic>

#include "engine/platform/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/res/BundleFile.h"
#include "engine/res/BundleManifest.h"
#include "engine/res/Templates.h"
#include "engine/res/Atlas.h"
#include "engine/util/Text.h"

namespace eng::res {

namespace {
std::atomic<int32_t> liveBundles{0};
// Objects of bundles unloaded without them; main thread only.
std::vector<std::shared_ptr<void>>& LooseObjects() {
    static std::vector<std::shared_ptr<void>> loose;
    return loose;
}

// Tries each pointer type the asset kinds decode to, since std::any gives its content back only
// for the exact type. A new kind needs a line here too: without it keep is null and Unload passes
// the object over.
std::shared_ptr<void> Keep(const std::any& object) {
    if (auto p = std::any_cast<std::shared_ptr<TextAsset>>(&object)) return *p;
    if (auto p = std::any_cast<std::shared_ptr<Texture2D>>(&object)) return *p;
    if (auto p = std::any_cast<std::shared_ptr<ui::Atlas>>(&object)) return *p;
    if (auto p = std::any_cast<std::shared_ptr<AudioClip>>(&object)) return *p;
    if (auto p = std::any_cast<std::shared_ptr<BundleManifest>>(&object)) return *p;
    return nullptr;
}

// The pointer form of any_cast yields null on another type instead of throwing, so LoadText with a
// texture's name returns null.
template <class T>
std::shared_ptr<T> As(const std::any& object) {
    if (const auto* p = std::any_cast<std::shared_ptr<T>>(&object))
        return *p;
    return nullptr;
}
} // namespace

// Only the name is carried, so this works without touching the bundle the template came from.
Ref<GameObject> Template::Instantiate(const Ref<GameObject>& parent) const {
    return Templates::Instantiate(name, parent);
}

std::shared_ptr<Bundle> Bundle::Load(std::span<const uint8_t> file, std::string* error) {
    std::optional<BundleContent> content = BundleFile::Read(file, error);
    if (!content)
        return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Bundle> bundle(new Bundle());
    bundle->name_ = std::move(content->name);
    bundle->templates_ = std::move(content->templates);
    for (BundleEntry& entry : content->assets) {
        // Find ignores case, so "Icon" after "icon" is a duplicate; if it were let in, lookups by
        // name would only ever reach the first.
        if (bundle->Find(entry.name)) {
            if (error)
                *error = "bundle " + bundle->name_ + ": asset \"" + entry.name + "\" occurs twice";
            return nullptr;
        }
        std::string why;
        std::any object;
        switch (entry.kind) {
        case AssetKind::Text:
            object = std::make_shared<TextAsset>(
                TextAsset{entry.name, std::string(entry.payload.begin(), entry.payload.end())});
            break;
        case AssetKind::Texture:
            if (auto t = BundleFile::DecodeTexture(entry.payload, entry.name, &why))
                object = t;
            break;
        case AssetKind::Atlas:
            if (auto a = BundleFile::DecodeAtlas(entry.payload, &why))
                object = a;
            break;
        case AssetKind::Clip:
            if (auto c = BundleFile::DecodeClip(entry.payload, entry.name, &why))
                object = c;
            break;
        case AssetKind::Manifest:
            if (auto m = BundleManifest::Decode(entry.payload, &why))
                object = std::make_shared<BundleManifest>(std::move(*m));
            break;
        }
        // Still empty when the decoder returned nothing or the kind matched no case; the assets
        // decoded so far are dropped with the bundle.
        if (!object.has_value()) {
            if (error)
                *error = "bundle " + bundle->name_ + ": " + why;
            return nullptr;
        }
        // Must come before object is moved into the item below. Both pointers share ownership, so
        // the use count is at least two while the item holds them.
        std::shared_ptr<void> keep = Keep(object);
        bundle->items_.push_back(Item{entry.kind, std::move(entry.name), std::move(object), std::move(keep)});
    }
    ++liveBundles;
    return bundle;
}

std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::filesystem::path& file, std::string* error) {
    auto bytes = Files::ReadAll(file, error, BundleFile::kMaxInflatedBody);
    if (!bytes)
        return nullptr;
    return Load(*bytes, error);
}

Bundle::~Bundle() {
    if (loaded_)
        --liveBundles;
}

int32_t Bundle::LoadedCount() { return liveBundles.load(); }

// Linear search in file order. The result points into items_, so it must not be kept across
// Unload, which clears them.
const Bundle::Item* Bundle::Find(std::string_view name) const {
    for (const Item& item : items_)
        if (EqualsIgnoreCase(item.name, name))
            return &item;
    return nullptr;
}

std::vector<std::string> Bundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const Item& item : items_)
        out.push_back(item.name);
    return out;
}

bool Bundle::HasTemplate(std::string_view name) const {
    for (const std::string& t : templates_)
        if (EqualsIgnoreCase(t, name))
            return true;
    return false;
}

bool Bundle::Contains(std::string_view name) const { return Find(name) != nullptr || HasTemplate(name); }

// A template has no kind: its name gives nullopt here although Contains says true.
std::optional<AssetKind> Bundle::KindOf(std::string_view name) const {
    const Item* item = Find(name);
    return item ? std::optional<AssetKind>(item->kind) : std::nullopt;
}

std::any Bundle::LoadAsset(std::string_view name) const {
    if (!loaded_)
        return {};
    // Assets are searched first, so an asset hides a template of the same name.
    if (const Item* item = Find(name))
        return item->object;
    if (auto t = LoadTemplate(name))
        return *t;
    return {};
}

std::shared_ptr<TextAsset> Bundle::LoadText(std::string_view name) const {
    const Item* item = loaded_ ? Find(name) : nullptr;
    return item ? As<TextAsset>(item->object) : nullptr;
}

std::shared_ptr<Texture2D> Bundle::LoadTexture(std::string_view name) const {
    const Item* item = loaded_ ? Find(name) : nullptr;
    return item ? As<Texture2D>(item->object) : nullptr;
}

std::shared_ptr<ui::Atlas> Bundle::LoadAtlas(std::string_view name) const {
    const Item* item = loaded_ ? Find(name) : nullptr;
    return item ? As<ui::Atlas>(item->object) : nullptr;
}

std::shared_ptr<AudioClip> Bundle::LoadClip(std::string_view name) const {
    const Item* item = loaded_ ? Find(name) : nullptr;
    return item ? As<AudioClip>(item->object) : nullptr;
}

std::shared_ptr<BundleManifest> Bundle::LoadManifest() const {
    if (!loaded_)
        return nullptr;
    // An asset that has this name but another kind is passed over, and the search goes on to the
    // first manifest in file order.
    if (const Item* item = Find(kManifestAssetName); item && item->kind == AssetKind::Manifest)
        return As<BundleManifest>(item->object);
    for (const Item& item : items_)
        if (item.kind == AssetKind::Manifest)
            return As<BundleManifest>(item.object);
    return nullptr;
}

std::optional<Template> Bundle::LoadTemplate(std::string_view name) const {
    // This check is needed because Unload empties items_ but leaves templates_ filled.
    if (!loaded_)
        return std::nullopt;
    for (const std::string& t : templates_)
        if (EqualsIgnoreCase(t, name))
            return Template{t};
    return std::nullopt;
}

std::vector<std::shared_ptr<TextAsset>> Bundle::LoadAllTexts() const {
    std::vector<std::shared_ptr<TextAsset>> out;
    if (!loaded_)
        return out;
    for (const Item& item : items_)
        if (item.kind == AssetKind::Text)
            out.push_back(As<TextAsset>(item.object));
    return out;
}

void Bundle::Unload(bool unloadAllLoadedObjects) {
    // A second call does nothing, so the count is lowered once and no object is listed twice.
    if (!loaded_)
        return;
    loaded_ = false;
    --liveBundles;
    // Moving keep leaves the use count as it is; clearing items_ then drops the share in std::any,
    // so an object without outside holders ends at a count of one.
    if (!unloadAllLoadedObjects)
        for (Item& item : items_)
            if (item.keep)
                LooseObjects().push_back(std::move(item.keep));
    items_.clear();
    items_.shrink_to_fit();
}

size_t Bundle::UnloadUnusedAssets() {
    auto& loose = LooseObjects();
    size_t before = loose.size();
    // A count of one means this list is the sole owner. With three loose objects, one of them
    // still held elsewhere, two are freed and 2 is returned.
    std::erase_if(loose, [](const std::shared_ptr<void>& p) { return p.use_count() == 1; });
    return before - loose.size();
}

size_t Bundle::LooseAssetCount() { return LooseObjects().size(); }

} // namespace eng::res
