#pragma once
// The bundle file format. A bundle carries data assets (texts, textures, atlases, clips, a
// manifest) and names the templates it provides; templates themselves are built in code
// (eng::Templates), so a bundle only lists their names.
//
// Layout, little-endian:
//   "DZBN"  u16 format (1)  u16 flags (bit 0: body is a zlib stream)
//   u32 body size as stored  u32 size once inflated  u32 CRC-32 of the stored body
//   body: string name, u32 template count + strings, u32 asset count +
//         (u8 kind, string name, u32 payload size, payload bytes) per asset
// Strings are a u32 byte count and UTF-8 bytes. Writing is deterministic: the same content
// always gives the same bytes, so a file digest tells whether a bundle changed.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/Asset.h"

namespace eng {
class Texture2D;
namespace ui {
class Atlas;
}
} // namespace eng

namespace eng::res {

class BundleManifest;

// The one file extension of every bundle file.
inline constexpr std::string_view kBundleExtension = ".bundle";
// Name of the manifest asset inside a platform's manifest bundle.
inline constexpr std::string_view kManifestAssetName = "BundleManifest";

struct BundleEntry {
    AssetKind kind = AssetKind::Text;
    std::string name;
    std::vector<uint8_t> payload; // the kind's encoding (BundleFile::Encode*)
};

struct BundleContent {
    std::string name;
    std::vector<std::string> templates;
    std::vector<BundleEntry> assets;
};

uint32_t Crc32(std::span<const uint8_t> bytes);

class BundleFile {
public:
    // Upper bounds that keep a damaged or hostile file from claiming huge allocations.
    static constexpr uint32_t kMaxInflatedBody = 256u << 20;
    static constexpr int32_t kMaxTextureSide = 8192;

    static std::vector<uint8_t> Write(const BundleContent& content);
    // The content of a whole, undamaged bundle file; none with the reason in error otherwise.
    static std::optional<BundleContent> Read(std::span<const uint8_t> file, std::string* error = nullptr);

    // Payload encodings. Decoders check every size against the payload and fail with a reason.
    static std::vector<uint8_t> EncodeText(std::string_view bytes);
    static std::vector<uint8_t> EncodeTexture(const Texture2D& texture);
    static std::shared_ptr<Texture2D> DecodeTexture(std::span<const uint8_t> payload, std::string name,
                                                    std::string* error = nullptr);
    static std::vector<uint8_t> EncodeAtlas(const ui::Atlas& atlas);
    static std::shared_ptr<ui::Atlas> DecodeAtlas(std::span<const uint8_t> payload, std::string* error = nullptr);
    static std::vector<uint8_t> EncodeClip(const AudioClip& clip);
    static std::shared_ptr<AudioClip> DecodeClip(std::span<const uint8_t> payload, std::string name,
                                                 std::string* error = nullptr);
    static std::vector<uint8_t> EncodeManifest(const BundleManifest& manifest);
};

} // namespace eng::res
