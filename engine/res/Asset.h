#pragma once
// The data assets a bundle carries. Textures are eng::Texture2D and atlases eng::ui::Atlas; the
// kinds below are the ones that only the resource layer knows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::res {

enum class AssetKind : uint8_t {
    Text = 1,     // TextAsset: text or raw bytes (tables, configuration, descriptions)
    Texture = 2,  // eng::Texture2D
    Atlas = 3,    // eng::ui::Atlas
    Clip = 4,     // AudioClip
    Manifest = 5, // BundleManifest: the dependencies of every bundle of a platform
};

std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromByte(uint8_t value);

struct TextAsset {
    std::string name;
    std::string bytes; // UTF-8 text, or any bytes

    const std::string& text() const { return bytes; }
};

// A sound: 16-bit PCM samples, interleaved by channel.
struct AudioClip {
    std::string name;
    int32_t frequency = 0; // samples per second per channel
    int32_t channels = 0;
    std::vector<int16_t> samples;

    int32_t frames() const { return channels > 0 ? static_cast<int32_t>(samples.size()) / channels : 0; }
    // Seconds of sound.
    float length() const { return frequency > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency) : 0.0f; }
};

} // namespace eng::res
