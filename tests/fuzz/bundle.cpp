// Bundle files as the bundle loader reads them, every asset of a file decoded by its kind. The
// first byte of an input picks what the rest is: a whole bundle file (0), or one asset's payload
// given straight to its decoder (1 texture, 2 atlas, 3 clip, 4 manifest), which a fuzzer would
// otherwise hardly reach behind the file's CRC.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/BundleFile.h"
#include "engine/res/BundleManifest.h"

using namespace eng::res;

namespace {

void Decode(AssetKind kind, std::span<const uint8_t> payload) {
    std::string error;
    switch (kind) {
    case AssetKind::Texture: BundleFile::DecodeTexture(payload, "t", &error); break;
    case AssetKind::Atlas: BundleFile::DecodeAtlas(payload, &error); break;
    case AssetKind::Clip: BundleFile::DecodeClip(payload, "c", &error); break;
    case AssetKind::Manifest: BundleManifest::Decode(payload, &error); break;
    case AssetKind::Text: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::span<const uint8_t> rest(data + 1, size - 1);
    const uint8_t mode = data[0] % 5;
    if (mode != 0) {
        Decode(static_cast<AssetKind>(mode + 1), rest);
        return 0;
    }
    std::string error;
    if (auto content = BundleFile::Read(rest, &error))
        for (const BundleEntry& asset : content->assets) Decode(asset.kind, asset.payload);
    return 0;
}
