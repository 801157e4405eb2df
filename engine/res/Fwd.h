#pragma once
// Declarations of assets, atlases, bundles and the download cache, for headers that only point at them;
// include the type's own header where it is used.

namespace eng {
class Templates;
} // namespace eng

namespace eng::ui {
struct SpriteData;
class Atlas;
} // namespace eng::ui

namespace eng::res {
struct TextAsset;
struct AudioClip;
struct Template;
class Bundle;
struct BundleEntry;
struct BundleContent;
class BundleFile;
class BundleManifest;
class ByteWriter;
class ByteReader;
struct FetchCheck;
class CacheRequest;
class DownloadCache;
} // namespace eng::res
