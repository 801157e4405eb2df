/*
 * Packs a bundle's content into one compressed, checksummed byte sequence and unpacks it again,
 * and converts single assets to and from the payloads carried inside. Write builds the body first
 * and then puts a fixed header before it; Read checks that header before it inflates and parses
 * the body. Payloads stay opaque bytes in both, so an asset is encoded before Write and decoded
 * after Read. The layout exists only as the order of the writer and reader calls, so an encoder
 * and its decoder must change together.
 */
#include "engine/res/BundleFile.h"

#include <zlib.h>

#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/res/BundleManifest.h"
#include "engine/res/ByteStream.h"
#include "engine/res/Atlas.h"
#include "engine/util/Zlib.h"

namespace eng::res {

namespace {

constexpr uint32_t kBundleMagic = 0x4E425A44; // "DZBN"
constexpr uint16_t kBundleFormat = 1;
constexpr uint16_t kFlagDeflated = 1;
// Adds up to 20 bytes, in the order Write emits them: magic, format, flags, stored size, inflated
// size, CRC. A field added to the header must be counted here too, since Read finds the body by
// this offset.
constexpr size_t kHeaderSize = 4 + 2 + 2 + 4 + 4 + 4;
constexpr uint32_t kMaxNameBytes = 4096;

// Stores the reason if the caller wants one and returns a value-initialised T, which is an empty
// optional or a null pointer for the types used here. This lets a check fail in a single return
// statement.
template <class T>
T FailWith(std::string* error, std::string why, T none = {}) {
    if (error)
        *error = std::move(why);
    return none;
}

// Clamps before scaling, so 1.2 becomes 255 instead of wrapping round in the cast. Rounding to
// nearest makes 0.5 (127.5) become 128, and lets a byte that DecodeTexture divided by 255 come
// back unchanged.
uint8_t ToByte(float channel) {
    float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

} // namespace

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Text: return "Text";
    case AssetKind::Texture: return "Texture";
    case AssetKind::Atlas: return "Atlas";
    case AssetKind::Clip: return "Clip";
    case AssetKind::Manifest: return "Manifest";
    }
    return "Unknown";
}

// A range test, so it relies on Text being the lowest value, Manifest the highest and no gaps
// between them. A kind added outside that range would be refused by Read.
std::optional<AssetKind> AssetKindFromByte(uint8_t value) {
    if (value >= static_cast<uint8_t>(AssetKind::Text) && value <= static_cast<uint8_t>(AssetKind::Manifest))
        return static_cast<AssetKind>(value);
    return std::nullopt;
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t done = 0;
    while (done < bytes.size()) {
        // zlib takes the length as a uInt, which may be narrower than size_t, so long input goes
        // in pieces of at most 1 GiB: 2.5 GiB takes three rounds. The running crc carries over, so
        // the result equals that of a single pass.
        uInt chunk = static_cast<uInt>(std::min<size_t>(bytes.size() - done, 1u << 30));
        crc = crc32(crc, bytes.data() + done, chunk);
        done += chunk;
    }
    return static_cast<uint32_t>(crc);
}

// Sizes and counts are narrowed to 32 bits without a check, so the content must fit. Read also
// applies limits that are not tested here, such as kMaxNameBytes and kMaxInflatedBody.
std::vector<uint8_t> BundleFile::Write(const BundleContent& content) {
    ByteWriter body;
    body.String(content.name);
    body.U32(static_cast<uint32_t>(content.templates.size()));
    for (const std::string& t : content.templates)
        body.String(t);
    body.U32(static_cast<uint32_t>(content.assets.size()));
    for (const BundleEntry& a : content.assets) {
        body.U8(static_cast<uint8_t>(a.kind));
        body.String(a.name);
        body.U32(static_cast<uint32_t>(a.payload.size()));
        body.Bytes(a.payload);
    }
    std::vector<uint8_t> raw = body.Take();
    std::vector<uint8_t> stored = Zlib::Deflate(raw, ZlibFormat::Zlib, 9);

    ByteWriter file;
    file.U32(kBundleMagic);
    file.U16(kBundleFormat);
    file.U16(kFlagDeflated);
    file.U32(static_cast<uint32_t>(stored.size()));
    file.U32(static_cast<uint32_t>(raw.size()));
    // The checksum covers the compressed bytes, so Read can detect damage before it inflates
    // anything.
    file.U32(Crc32(stored));
    file.Bytes(stored);
    return file.Take();
}

std::optional<BundleContent> BundleFile::Read(std::span<const uint8_t> file, std::string* error) {
    using R = std::optional<BundleContent>;
    ByteReader header(file);
    uint32_t magic = header.U32();
    uint16_t format = header.U16();
    uint16_t flags = header.U16();
    uint32_t storedSize = header.U32();
    uint32_t rawSize = header.U32();
    uint32_t crc = header.U32();
    // The six reads above are checked once here, because a failed reader stays failed and returns
    // zeros. Passing also proves that the file holds at least 20 bytes, so the subtraction of
    // kHeaderSize below cannot wrap.
    if (!header.ok() || magic != kBundleMagic)
        return FailWith<R>(error, "not a bundle file");
    if (format != kBundleFormat)
        return FailWith<R>(error, "unknown bundle format " + std::to_string(format));
    if ((flags & ~kFlagDeflated) != 0)
        return FailWith<R>(error, "unknown bundle flags");
    if (storedSize != file.size() - kHeaderSize)
        return FailWith<R>(error, "bundle size does not match its header (truncated or padded)");
    // Tested before inflating, as the header's figure is passed on to Inflate. A body of exactly
    // 256 MiB still passes.
    if (rawSize > kMaxInflatedBody)
        return FailWith<R>(error, "bundle body too large");
    std::span<const uint8_t> stored = file.subspan(kHeaderSize);
    if (Crc32(stored) != crc)
        return FailWith<R>(error, "bundle checksum mismatch");

    // Declared outside the branch because raw becomes a view of it and is parsed until the end of
    // the function. Without the deflate flag raw simply views the caller's file.
    std::vector<uint8_t> inflated;
    std::span<const uint8_t> raw = stored;
    if (flags & kFlagDeflated) {
        InflateResult r = Zlib::Inflate(stored, ZlibFormat::Zlib, rawSize);
        if (!r.ok())
            return FailWith<R>(error, "bundle body: " + r.error);
        inflated = r.bytes.ToVector();
        raw = inflated;
    }
    if (raw.size() != rawSize)
        return FailWith<R>(error, "bundle body size does not match its header");

    ByteReader r(raw);
    BundleContent content;
    content.name = r.String(kMaxNameBytes);
    // A string takes at least its 4-byte length, so 40 remaining bytes allow a count of 10 at
    // most. A damaged count therefore fails at once instead of driving a long loop.
    uint32_t templateCount = r.Count(4);
    for (uint32_t i = 0; i < templateCount && r.ok(); ++i)
        content.templates.push_back(r.String(kMaxNameBytes));
    // The smallest asset takes 9 bytes: the kind, an empty name's length and a payload size of
    // zero.
    uint32_t assetCount = r.Count(1 + 4 + 4);
    for (uint32_t i = 0; i < assetCount && r.ok(); ++i) {
        BundleEntry entry;
        uint8_t kindByte = r.U8();
        entry.name = r.String(kMaxNameBytes);
        uint32_t size = r.U32();
        auto payload = r.Bytes(size);
        // Comes before the kind test because a failed read yields zeros; a cut-off entry is thus
        // reported as damage and not as an unknown kind.
        if (!r.ok())
            break;
        auto kind = AssetKindFromByte(kindByte);
        if (!kind)
            return FailWith<R>(error, "asset \"" + entry.name + "\" has an unknown kind");
        entry.kind = *kind;
        // Copied because the payload is a view into raw, whose buffer may be the local inflated
        // vector.
        entry.payload.assign(payload.begin(), payload.end());
        content.assets.push_back(std::move(entry));
    }
    if (!r.ok())
        return FailWith<R>(error, "bundle body truncated or damaged");
    // With ok() already confirmed, this fails only when unread bytes follow the last asset, so the
    // body must be used up exactly.
    if (!r.AtEnd())
        return FailWith<R>(error, "bundle body has trailing bytes");
    if (content.name.empty())
        return FailWith<R>(error, "bundle has no name");
    return content;
}

// No length is stored in front, since the bundle entry already records the payload's size.
std::vector<uint8_t> BundleFile::EncodeText(std::string_view bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Writes a 10-byte header, then four bytes per pixel in RGBA order, row by row from y = 0. A 2x2
// texture takes 10 + 16 = 26 bytes.
std::vector<uint8_t> BundleFile::EncodeTexture(const Texture2D& texture) {
    ByteWriter w;
    w.I32(texture.width());
    w.I32(texture.height());
    w.U8(static_cast<uint8_t>(texture.filterMode()));
    w.U8(static_cast<uint8_t>(texture.wrapMode()));
    for (int32_t y = 0; y < texture.height(); ++y)
        for (int32_t x = 0; x < texture.width(); ++x) {
            Color c = texture.GetPixel(x, y);
            w.U8(ToByte(c.r));
            w.U8(ToByte(c.g));
            w.U8(ToByte(c.b));
            w.U8(ToByte(c.a));
        }
    return w.Take();
}

std::shared_ptr<Texture2D> BundleFile::DecodeTexture(std::span<const uint8_t> payload, std::string name,
                                                     std::string* error) {
    ByteReader r(payload);
    int32_t width = r.I32();
    int32_t height = r.I32();
    uint8_t filter = r.U8();
    uint8_t wrap = r.U8();
    if (!r.ok() || width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide)
        return FailWith<std::shared_ptr<Texture2D>>(error, "texture \"" + name + "\": bad size");
    // The bytes are unsigned, so only the upper end is tested. This relies on Trilinear and Clamp
    // being the highest values of their enums.
    if (filter > static_cast<uint8_t>(FilterMode::Trilinear) || wrap > static_cast<uint8_t>(WrapMode::Clamp))
        return FailWith<std::shared_ptr<Texture2D>>(error, "texture \"" + name + "\": bad sampling mode");
    // Both sides are at most 8192 by now, so the product is at most 268435456. The match must be
    // exact: a 2x3 texture needs 24 remaining bytes. This is also why the pixel loop can index px
    // without checking each read.
    if (r.Remaining() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return FailWith<std::shared_ptr<Texture2D>>(error, "texture \"" + name + "\": pixel data does not match its size");
    // The name is moved only here, after the last error message that uses it.
    auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
    texture->SetFilterMode(static_cast<FilterMode>(filter));
    texture->SetWrapMode(static_cast<WrapMode>(wrap));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            auto px = r.Bytes(4);
            texture->SetPixel(x, y, Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f});
        }
    texture->Apply();
    return texture;
}

std::vector<uint8_t> BundleFile::EncodeAtlas(const ui::Atlas& atlas) {
    ByteWriter w;
    w.String(atlas.name());
    std::vector<std::string> names = atlas.GetListOfSprites();
    w.U32(static_cast<uint32_t>(names.size()));
    for (const std::string& n : names) {
        const ui::SpriteData* s = atlas.GetSprite(n);
        w.String(s->name);
        // DecodeAtlas reads these six values back by position, so their order is part of the
        // format.
        for (int v : {s->width, s->height, s->borderLeft, s->borderRight, s->borderTop, s->borderBottom})
            w.I32(v);
    }
    return w.Take();
}

std::shared_ptr<ui::Atlas> BundleFile::DecodeAtlas(std::span<const uint8_t> payload, std::string* error) {
    ByteReader r(payload);
    auto atlas = std::make_shared<ui::Atlas>(r.String(kMaxNameBytes));
    // Each sprite needs a 4-byte name length and six 4-byte integers, 28 bytes in all, even when
    // its name is empty.
    uint32_t count = r.Count(4 + 6 * 4);
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        ui::SpriteData s;
        s.name = r.String(kMaxNameBytes);
        s.width = r.I32();
        s.height = r.I32();
        s.borderLeft = r.I32();
        s.borderRight = r.I32();
        s.borderTop = r.I32();
        s.borderBottom = r.I32();
        if (r.ok())
            atlas->AddSprite(std::move(s));
    }
    if (!r.ok() || !r.AtEnd())
        return FailWith<std::shared_ptr<ui::Atlas>>(error, "atlas data truncated or damaged");
    return atlas;
}

std::vector<uint8_t> BundleFile::EncodeClip(const AudioClip& clip) {
    ByteWriter w;
    w.I32(clip.frequency);
    w.I32(clip.channels);
    // Counts single samples over all channels, not frames: one second of stereo at 44100 Hz gives
    // 88200.
    w.U32(static_cast<uint32_t>(clip.samples.size()));
    for (int16_t s : clip.samples)
        w.U16(static_cast<uint16_t>(s));
    return w.Take();
}

std::shared_ptr<AudioClip> BundleFile::DecodeClip(std::span<const uint8_t> payload, std::string name,
                                                  std::string* error) {
    ByteReader r(payload);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = r.I32();
    clip->channels = r.I32();
    uint32_t count = r.Count(2);
    // The channel range is tested before the remainder, so a channel count of zero never reaches
    // the division. The remainder demands whole frames: 7 samples in 2 channels are refused.
    if (!r.ok() || clip->frequency < 1 || clip->frequency > 384000 || clip->channels < 1 || clip->channels > 8 ||
        count % static_cast<uint32_t>(clip->channels) != 0)
        return FailWith<std::shared_ptr<AudioClip>>(error, "clip \"" + clip->name + "\": bad header");
    // Count has already shown that the payload can hold two bytes for each sample, so the
    // allocation is bounded by the input's size.
    clip->samples.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        clip->samples[i] = static_cast<int16_t>(r.U16());
    if (!r.ok() || !r.AtEnd())
        return FailWith<std::shared_ptr<AudioClip>>(error, "clip \"" + clip->name + "\": sample data does not match");
    return clip;
}

std::vector<uint8_t> BundleFile::EncodeManifest(const BundleManifest& manifest) { return manifest.Encode(); }

} // namespace eng::res
